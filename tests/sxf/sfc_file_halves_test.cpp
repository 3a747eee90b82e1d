// A large file read as two halves must give the lines of the reading in one
// go (its 2 KB blocks through one splitter), whatever lies at the middle; a
// file it cannot take so is left to that reading.
#include "sxf/sfc_file_halves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sfc_test_support.h"
#include "sxf/sfc_line_splitter.h"
#include "sxf/sxf_line_buffer.h"

namespace tesmar {
namespace {

using testing::TempFile;

std::vector<std::u16string> LinesOf(const TSXFLineBuffer& lines) {
  std::vector<std::u16string> out;
  for (std::size_t i = 0; i < lines.size(); ++i) out.emplace_back(lines[i]);
  return out;
}

std::vector<std::u16string> ReadInOneGo(const std::string& bytes, const std::string& terminator,
                                        int code) {
  TSXFLineBuffer lines;
  SfcLineSplitter splitter(terminator, code, lines);
  for (std::size_t at = 0; at < bytes.size(); at += kSfcBlockSize)
    splitter.AddBlock(std::string_view(bytes).substr(at, kSfcBlockSize));
  return LinesOf(lines);
}

// Lines of varied length, some with Shift-JIS or UTF-8 text, to `size` bytes;
// the byte before the middle and the one at it are set by the case.
std::string Drawing(std::size_t size, const std::string& terminator, const std::string& kanji,
                    std::string_view middle) {
  std::string bytes;
  for (int n = 0; bytes.size() < size; ++n) {
    bytes.append("#").append(std::to_string(n)).append(" = line_feature('");
    bytes.append(static_cast<std::size_t>(n % 50), 'x').append("')");
    if (n % 7 == 0) bytes += kanji;
    bytes += terminator;
  }
  bytes.resize(size);
  const auto at = static_cast<std::ptrdiff_t>(size / 2 - middle.size() / 2);
  std::copy(middle.begin(), middle.end(), bytes.begin() + at);
  return bytes;
}

TEST(SfcFileHalves, TheHalvesGiveTheLinesOfTheReadingInOneGo) {
  const std::size_t size = kMinBytesForTwoHalves + 1001;
  const std::string sjis = "\x95\xbd\x96\xca", utf8 = "\xe5\xb9\xb3\xe9\x9d\xa2";  // 平面
  struct Case {
    const char* name;
    std::string terminator;
    int code;
    std::string kanji, middle;
  } cases[] = {
      {"CR LF cut at the middle", "\r\n", 0, sjis, "ab\r\ncd"},
      {"CR LF straddling the middle", "\r\n", 0, sjis, "a\r\nb"},
      {"a lone CR at the middle", "\r\n", 0, sjis, "ab\rcd"},
      {"LF", "\n", 0, sjis, "\n\n"},
      {"CR", "\r", 0, sjis, "x\rx"},
      {"UTF-8", "\r\n", 1, utf8, "\r\n"},
      {"a lead byte before the middle", "\r\n", 0, sjis, "\x95\r\n"},
  };
  for (const Case& c : cases) {
    const std::string bytes = Drawing(size, c.terminator, c.kanji, c.middle);
    TempFile file(bytes);
    TSXFLineBuffer lines;
    SfcInputFile in;
    std::string why;
    ASSERT_TRUE(in.Open(file.path(), why)) << why;
    const SfcHalvesRead read = ReadSfcInHalves(in, c.terminator, c.code, lines);
    ASSERT_EQ(read.outcome, SfcHalvesRead::kRead) << c.name;
    EXPECT_EQ(LinesOf(lines), ReadInOneGo(bytes, c.terminator, c.code)) << c.name;
  }
}

TEST(SfcFileHalves, FilesItCannotTakeAreLeftToTheReadingInOneGo) {
  const std::size_t size = kMinBytesForTwoHalves + 10;
  struct Case {
    const char* name;
    std::size_t size;
    std::string bytes;
  } cases[] = {
      {"small", 1000, Drawing(1000, "\r\n", "", "")},
      {"a NUL byte", size, Drawing(size, "\r\n", "", std::string("a\0b", 3))},
      {"no line end near the middle", size,
       Drawing(size / 2, "\r\n", "", "") + std::string(size - size / 2, 'y')},
  };
  for (const Case& c : cases) {
    TempFile file(c.bytes);
    TSXFLineBuffer lines;
    SfcInputFile in;
    std::string why;
    ASSERT_TRUE(in.Open(file.path(), why)) << why;
    ASSERT_EQ(in.size(), c.size) << c.name;
    EXPECT_EQ(ReadSfcInHalves(in, "\r\n", 0, lines).outcome, SfcHalvesRead::kNotTaken) << c.name;
    EXPECT_TRUE(lines.empty()) << c.name;
  }
}

}  // namespace
}  // namespace tesmar
