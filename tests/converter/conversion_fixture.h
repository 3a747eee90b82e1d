// Whole conversions for the tests: an A3 drawing made of given feature
// statements, converted by the converter program and read back strictly.
#pragma once

#include <string>
#include <vector>

#include "common/conversions.h"
#include "common/text_codec.h"
#include "converter_process.h"
#include "jww/jww_reader.h"

namespace tesmar {

inline constexpr double kHalfA3X = 210.0;
inline constexpr double kHalfA3Y = 148.5;

// An A3 landscape drawing with three layers (the third hidden), a user colour
// (code 17), the given feature statements and the sheet.
inline std::u16string Drawing(const std::vector<std::u16string>& features) {
  std::u16string text =
      u"ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('x'),'2;1');\r\n"
      u"FILE_NAME('t.sfc','2026-1-1T00:00:00',(''),(''),'x','y','');\r\n"
      u"FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n";
  const std::u16string tables[] = {
      u"layer_feature(\\'枠\\','1')",         u"layer_feature(\\'道路\\','1')",
      u"layer_feature(\\'補助\\','0')",       u"user_defined_colour_feature('10','20','30')",
      u"text_font_feature(\\'ＭＳ 明朝\\')",
  };
  int id = 10;
  auto add = [&](const std::u16string& statement) {
    text += u"/*SXF\r\n#" + IntToText(id) + u" = " + statement +
            u"\r\nSXF*/\r\n";
    id += 10;
  };
  for (const auto& t : tables) add(t);
  for (const auto& f : features) add(f);
  add(u"drawing_sheet_feature(\\'図面\\','3','1','420','297')");
  return text + u"ENDSEC;\r\nEND-ISO-10303-21;\r\n";
}

class Conversion : public ConverterProcess {
 protected:
  // Converts the drawing with the settings and reads the result back.
  JwwFileContents Convert(const std::u16string& drawing, const SettingsFields& settings = {}) {
    WriteSettings(settings);
    const fs::path input = dir_ / "in" / "d.sfc";
    const fs::path output = dir_ / "out" / std::to_string(++runs_) += ".jww";
    Write(input, settings.cb2 == 0 ? EncodeShiftJis(drawing) : EncodeUtf8(drawing));
    const RunResult r = Run({input.string(), output.string()});
    EXPECT_EQ(r.status, 0);
    const JwwReadResult read = ReadJwwFile(Read(output));
    EXPECT_TRUE(read.ok) << read.error << " at " << read.errorOffset;
    return read.contents;
  }

  template <typename Record>
  static std::vector<Record> All(const JwwFileContents& file) {
    std::vector<Record> out;
    for (const auto& e : file.entities)
      if (const auto* r = std::get_if<Record>(&e.record)) out.push_back(*r);
    return out;
  }

  int runs_ = 0;
};

}  // namespace tesmar
