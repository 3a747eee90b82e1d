#include "common/settings_file.h"

#include <algorithm>

#include "common/conversions.h"
#include "common/files.h"
#include "common/text_codec.h"

namespace tesmar {

namespace {

using F = SettingsFields;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out;
  out.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    out.push_back(static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a)));
  }
  return out;
}

std::u16string DecodeSettingsText(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) return DecodeUtf8(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), /*bigEndian=*/false);
  if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), /*bigEndian=*/true);
  return DecodeShiftJis(bytes);
}

// A final line ending does not start another line.
std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace

const std::array<SettingLine, kSettingLineCount>& SettingLines() {
  static const std::array<SettingLine, kSettingLineCount> lines = {{
      {"Fm1x", &F::Fm1x},           {"Fm1y", &F::Fm1y},
      {"Fm1w", &F::Fm1w},           {"Fm1h", &F::Fm1h},
      {"rb1", &F::rb1},             {"rb2", &F::rb2},
      {"rb3", &F::rb3},             {"rb4", &F::rb4},
      {"rb5", &F::rb5},             {"ed1", &F::ed1},
      {"lb1", &F::lb1},             {"lb2", &F::lb2},
      {"Fidx", &F::Fidx},           {"gstyle", &F::gstyle},
      {"JwwPath", &F::JwwPath},     {"cb2", &F::cb2},
      {"cb3", &F::cb3},             {"ch1", &F::ch1},
      {"ch2", &F::ch2},             {"SplSepNum", &F::SplSepNum},
      {"CloSepNum", &F::CloSepNum}, {"ch3", &F::ch3},
      {"cb4", &F::cb4},             {"HatSepNum", &F::HatSepNum},
      {"Hat1Space", &F::Hat1Space}, {"ch4", &F::ch4},
      {"ch5", &F::ch5},             {"ch6", &F::ch6},
  }};
  return lines;
}

SettingsFields ConverterDefaults(const std::filesystem::path& exePath) {
  SettingsFields fields;
  fields.lb2 = TextFromPath(exePath);
  fields.Hat1Space = 2.0;
  return fields;
}

SettingsFields LauncherDefaults(const std::filesystem::path& programFolder) {
  SettingsFields fields;
  fields.lb2 = TextFromPath(programFolder);
  fields.Hat1Space = 0.5;
  return fields;
}

bool LoadSettingsLines(const std::filesystem::path& path, std::vector<std::u16string>& lines) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  lines = SettingsLinesFromBytes(bytes);
  return true;
}

std::vector<std::u16string> SettingsLinesFromBytes(std::string_view bytes) {
  return SplitLines(DecodeSettingsText(bytes));
}

void ApplySettingsLine(SettingsFields& fields, int index, const std::u16string& line) {
  if (index < 0 || index >= kSettingLineCount) return;
  struct Assign {
    SettingsFields& f;
    const std::u16string& text;
    void operator()(int32_t F::*m) const { f.*m = StrToIntZero(text); }
    void operator()(bool F::*m) const { f.*m = StrToBoolean(text); }
    void operator()(std::u16string F::*m) const { f.*m = text; }
    void operator()(double F::*m) const { f.*m = StrToFloatZero(text); }
  };
  std::visit(Assign{fields, line}, SettingLines()[static_cast<std::size_t>(index)].member);
}

void ApplySettingsLines(SettingsFields& fields, const std::vector<std::u16string>& lines) {
  const int count = std::min<int>(static_cast<int>(lines.size()), kSettingLineCount);
  for (int i = 0; i < count; ++i) ApplySettingsLine(fields, i, lines[static_cast<std::size_t>(i)]);
}

std::u16string SettingLineText(const SettingsFields& fields, int index) {
  if (index < 0 || index >= kSettingLineCount) return {};
  struct Format {
    const SettingsFields& f;
    std::u16string operator()(int32_t F::*m) const { return IntToText(f.*m); }
    std::u16string operator()(bool F::*m) const { return f.*m ? u"1" : u"0"; }
    std::u16string operator()(std::u16string F::*m) const { return f.*m; }
    std::u16string operator()(double F::*m) const { return FloatToFixed(2, f.*m); }
  };
  return std::visit(Format{fields}, SettingLines()[static_cast<std::size_t>(index)].member);
}

int32_t NormalizeCountText(const std::u16string& text, int32_t low, int32_t high) {
  return std::clamp(StrToIntZero(text), low, high);
}

double NormalizeSpacingText(const std::u16string& text) {
  return std::clamp(StrToFloatZero(text), 0.01, 1000.0);
}

bool SaveSettingsFile(const std::filesystem::path& path, const SettingsFields& fields,
                      std::string* why) {
  std::u16string text;
  for (int i = 0; i < kSettingLineCount; ++i) text += SettingLineText(fields, i) + u"\r\n";
  std::string bytes(kUtf8Bom);
  bytes += EncodeUtf8(text);
  if (WriteFileAtomically(path, bytes, why)) return true;
  DeleteFileSafe(path);
  return false;
}

}  // namespace tesmar
