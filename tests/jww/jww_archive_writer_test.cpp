// Byte-exact strings, counts and class tags of the archive layer.
#include "jww/jww_archive_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "jww_test_support.h"

namespace tesmar {
namespace {

struct StringCase {
  const char* name;
  bool utf16;
  std::u16string text;
  std::string expectedStart;  // the first bytes, in hex
  size_t expectedSize;
};

TEST(JwwArchiveWriterTest, StringForms) {
  const StringCase cases[] = {
      {"empty ANSI", false, u"", "00", 1},
      {"empty UTF-16", true, u"", "FF FE FF 00", 4},
      {"short ANSI", false, u"AB", "02 41 42", 3},
      {"Japanese in Shift-JIS", false, u"日本", "04 93 FA 96 7B", 5},
      {"e acute by best fit", false, u"\u00E9", "01 65", 2},
      {"no best fit", false, u"\u0E01", "01 3F", 2},
      {"minus sign by best fit", false, u"\u2212", "02 81 7C", 3},
      {"short UTF-16", true, u"A日", "FF FE FF 02 41 00 E5 65", 8},
      {"254 bytes in the short form", false, std::u16string(254, u'a'), "FE 61", 255},
      {"255 bytes in the long form", false, std::u16string(255, u'a'), "FF FF 00 61", 258},
      {"300 bytes", false, std::u16string(300, u'a'), "FF 2C 01 61", 303},
      {"300 units in UTF-16", true, std::u16string(300, u'a'), "FF FE FF FF 2C 01 61 00", 606},
      {"UTF-16 cut at 65534 units", true, std::u16string(70000, u'a'), "FF FE FF FF FE FF 61",
       6 + 2 * 65534},
      {"ANSI cut at 65533 bytes", false, std::u16string(70000, u'a'), "FF FD FF 61", 3 + 65533},
      {"ANSI cut between two-byte characters", false, std::u16string(40000, u'日'),
       "FF FC FF 93 FA", 3 + 65532},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryByteSink sink;
    JwwArchiveWriter out(sink, 600, c.utf16);
    out.PutString(c.text);
    const std::string& bytes = sink.bytes();
    EXPECT_EQ(bytes.size(), c.expectedSize);
    const size_t shown = (c.expectedStart.size() + 1) / 3;
    EXPECT_EQ(jwwtest::Hex(std::string_view(bytes).substr(0, shown)), c.expectedStart);
  }
}

TEST(JwwArchiveWriterTest, Utf16CutKeepsSurrogatePairsWhole) {
  std::u16string text(65533, u'a');
  text += u"\U0001F600";  // units 65533 and 65534: the pair would be split at 65534
  MemoryByteSink sink;
  JwwArchiveWriter out(sink, 700, /*utf16=*/true);
  out.PutString(text);
  EXPECT_EQ(jwwtest::Hex(std::string_view(sink.bytes()).substr(0, 6)), "FF FE FF FF FD FF");
  EXPECT_EQ(sink.bytes().size(), 6u + 2 * 65533);
}

TEST(JwwArchiveWriterTest, Counts) {
  const std::pair<uint32_t, const char*> cases[] = {
      {0, "00 00"},
      {65534, "FE FF"},
      {65535, "FF FF FF FF 00 00"},
      {1000000, "FF FF 40 42 0F 00"},
  };
  for (const auto& [count, expected] : cases) {
    MemoryByteSink sink;
    JwwArchiveWriter(sink, 600, false).PutCount(count);
    EXPECT_EQ(jwwtest::Hex(sink.bytes()), expected) << count;
  }
}

TEST(JwwArchiveWriterTest, ClassTagsShareOneCounter) {
  MemoryByteSink sink;
  JwwArchiveWriter out(sink, 600, false);
  for (JwwClass c : {JwwClass::kSen, JwwClass::kSen, JwwClass::kEnko, JwwClass::kEnko}) {
    out.BeginObject(c);
    out.EndObject();
  }
  EXPECT_EQ(jwwtest::Hex(sink.bytes()),
            "FF FF 58 02 08 00 43 44 61 74 61 53 65 6E "     // CDataSen, class 1, object 2
            "01 80 "                                         // object 3
            "FF FF 58 02 09 00 43 44 61 74 61 45 6E 6B 6F "  // CDataEnko, class 4, object 5
            "04 80");
}

TEST(JwwArchiveWriterTest, ClassNumbersPast32766UseTheBigTag) {
  MemoryByteSink sink;
  JwwArchiveWriter out(sink, 700, false);
  for (int i = 0; i < 32767; ++i) {  // CDataSen is class 1; objects 2 .. 32768
    out.BeginObject(JwwClass::kSen);
    out.EndObject();
  }
  const size_t before = sink.bytes().size();
  out.BeginObject(JwwClass::kTen);  // class 32769
  out.EndObject();
  out.BeginObject(JwwClass::kTen);
  const std::string_view tail = std::string_view(sink.bytes()).substr(before);
  EXPECT_EQ(jwwtest::Hex(tail.substr(0, 4)), "FF FF BC 02");
  EXPECT_EQ(jwwtest::Hex(tail.substr(14)), "FF 7F 01 80 00 80");
}

}  // namespace
}  // namespace tesmar
