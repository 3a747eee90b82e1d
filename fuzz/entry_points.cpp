#include "fuzz/entry_points.h"

#include <unistd.h>

#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <vector>

#include "converter/mapping.h"
#include "jww/byte_sink.h"
#include "jww/jww_file_writer.h"
#include "jww/jww_json.h"
#include "jww/jww_reader.h"
#include "sxf/sxf_json.h"
#include "sxf/sxf_model.h"

namespace tesmar::fuzz {

namespace {

constexpr std::size_t kSettingBytes = 6;
// The strict reader keeps some 600 bytes per entity. A few kilobytes of SFC
// whose fills span kilometres legitimately expand into a million lines; read
// back, their image alone would take most of the fuzzer's memory limit. Such
// images are written in full but read back only up to this size.
constexpr std::size_t kMaxReadBackBytes = 8u << 20;

// The reader takes a path: the bytes go to a file of this process, in memory
// where the system offers a memory file system, removed when the process ends.
struct InputFileOfProcess {
  std::filesystem::path path;
  InputFileOfProcess() {
    std::error_code error;
    std::filesystem::path folder = "/dev/shm";
    if (!std::filesystem::is_directory(folder, error)) folder = std::filesystem::temp_directory_path();
    path = folder / ("tesmar-fuzz-" + std::to_string(::getpid()) + ".sfc");
  }
  ~InputFileOfProcess() {
    std::error_code error;
    std::filesystem::remove(path, error);
  }
};

const std::filesystem::path& InputFile() {
  static const InputFileOfProcess file;
  return file.path;
}

bool WriteInputFile(std::string_view bytes) {
  std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

std::string LoadAndDump(int encoding) {
  TSXFmodel model;
  if (!model.LoadSFC(InputFile(), {}, encoding))
    return "an existing file was not read: " + model.ReadError;
  if (model.EntBlkDef.empty()) return "the model has no drawing sheet";
  if (SxfModelToJson(model).empty()) return "the model's JSON is empty";
  return {};
}

// Runs a check, turning an escaping exception into a finding: nothing in the
// code throws on purpose, so one that escapes is a fault.
template <class Check>
std::string Guarded(const char* what, Check&& check) {
  try {
    return check();
  } catch (const std::exception& error) {
    return std::string(what) + " threw: " + error.what();
  }
}

// The conversion of one model into a JWW image; empty on success.
std::string ConvertModel(const SettingsFields& settings, TSXFmodel& sxf, std::string& image) {
  TJwwData jww;
  std::vector<TExpBlockField> expBlk;
  int32_t expBlkNum = 0;
  int32_t expBlkIdx = 0;
  TMapping mapping(settings, sxf, jww, expBlk, expBlkNum, expBlkIdx);
  if (settings.ch4)
    mapping.BuildDocument2();
  else
    mapping.BuildDocument1();
  const int32_t version = mapping.PrepareDocumentForWriting();
  MemoryByteSink sink;
  if (!WriteJwwDocument(jww, version, sink)) return "the document was not written to memory";
  image = sink.bytes();
  if (image.size() > kMaxReadBackBytes) return {};
  const JwwReadResult read = ReadJwwFile(image);
  if (!read.ok)
    return "the written image does not read back: " + read.error + " at byte " +
           std::to_string(read.errorOffset);
  if (read.contents.version != version) return "the image has another version";
  return {};
}

}  // namespace

std::string CheckSfcReader(std::string_view bytes) {
  if (!WriteInputFile(bytes)) return {};  // no room for the input: nothing to check
  return Guarded("reading", [] {
    std::string finding = LoadAndDump(kSfcShiftJis);
    return finding.empty() ? LoadAndDump(kSfcUtf8) : finding;
  });
}

SettingsFields SettingsFromInput(std::string_view bytes) {
  SettingsFields s;
  if (bytes.size() < kSettingBytes) return s;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size() - kSettingBytes);
  // The launcher's ranges: counts 2..1000 (clothoids 2..10000), spacing 0.01..1000.
  static constexpr std::array<int32_t, 8> kSplines = {2, 3, 5, 7, 12, 50, 200, 1000};
  static constexpr std::array<int32_t, 8> kClothoids = {2, 3, 10, 50, 300, 1000, 5000, 10000};
  static constexpr std::array<int32_t, 8> kHatchings = {2, 3, 7, 10, 50, 100, 300, 1000};
  static constexpr std::array<double, 8> kSpacings = {0.01, 0.1, 0.5, 1.0, 2.0, 10.0, 100.0, 1000.0};
  s.cb2 = b[0] & 1;
  s.ch1 = (b[0] & 2) != 0;
  s.ch2 = (b[0] & 4) != 0;
  s.ch3 = (b[0] & 8) != 0;
  s.ch4 = (b[0] & 16) != 0;
  s.ch5 = (b[0] & 32) != 0;
  s.ch6 = (b[0] & 64) != 0;
  s.cb3 = b[1] % 3;
  s.cb4 = (b[1] / 3) % 4;
  s.SplSepNum = kSplines[b[2] & 7];
  s.CloSepNum = kClothoids[b[3] & 7];
  s.HatSepNum = kHatchings[b[4] & 7];
  s.Hat1Space = kSpacings[b[5] & 7];
  return s;
}

std::string CheckConversion(std::string_view bytes) {
  if (!WriteInputFile(bytes)) return {};
  const SettingsFields settings = SettingsFromInput(bytes);
  return Guarded("converting", [&] {
    TSXFmodel sxf;
    if (!sxf.LoadSFC(InputFile(), {}, settings.cb2))
      return "an existing file was not read: " + sxf.ReadError;
    std::string image;
    return ConvertModel(settings, sxf, image);
  });
}

std::string CheckJwwReader(std::string_view bytes) {
  return Guarded("reading JWW", [&]() -> std::string {
    const JwwReadResult read = ReadJwwFile(bytes);
    if (!read.ok) {
      if (read.error.empty()) return "a failed read gives no reason";
      if (read.errorOffset > bytes.size()) return "the error offset lies beyond the file";
      return {};
    }
    if (JwwContentsToJson(read.contents).empty()) return "the JSON of a read file is empty";
    JwwContentsSummary(read.contents);
    return {};
  });
}

std::string CheckSettingsReader(std::string_view bytes) {
  return Guarded("reading settings", [&]() -> std::string {
    const std::vector<std::u16string> lines = SettingsLinesFromBytes(bytes);
    SettingsFields fields = ConverterDefaults("/nowhere/TesmarSub");
    ApplySettingsLines(fields, lines);
    for (int i = 0; i < kSettingLineCount; ++i) {
      // A line read back from its own text keeps its value.
      SettingsFields again = fields;
      const std::u16string text = SettingLineText(fields, i);
      ApplySettingsLine(again, i, text);
      if (SettingLineText(again, i) != text) return "line " + std::to_string(i + 1) + " changes when read again";
    }
    return {};
  });
}

}  // namespace tesmar::fuzz
