// The reader refuses anything it cannot account for, with the byte offset.
#include "jww/jww_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <tuple>

#include "jww/jww_data.h"
#include "jww/jww_json.h"
#include "jww_test_support.h"

namespace tesmar {
namespace {

// A small valid file: one line, one arc, one inserted definition with a line.
std::string SmallFile(int32_t version, int32_t option) {
  TJwwData d = jwwtest::DefaultDocument();
  d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  d.AddEntArc(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 90, 0);
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"A");
  d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0);
  d.MakeBlockTree();
  d.SetFileOutOption(option);
  return jwwtest::WriteBytes(d, version);
}

void PutWord(std::string& bytes, size_t at, uint16_t v) {
  bytes[at] = static_cast<char>(v & 0xFF);
  bytes[at + 1] = static_cast<char>(v >> 8);
}

struct Mutation {
  const char* name;
  std::function<void(std::string&, size_t entities)> apply;  // entities: offset of the count
  const char* reason;                                        // part of the error text
};

TEST(JwwReaderTest, RejectsDamagedFilesWithTheOffset) {
  const Mutation mutations[] = {
      {"one byte missing", [](std::string& b, size_t) { b.pop_back(); }, "unexpected end"},
      {"one byte too many", [](std::string& b, size_t) { b.push_back('\0'); }, "left over"},
      {"bad signature", [](std::string& b, size_t) { b[0] = 'X'; }, "signature"},
      {"version 0", [](std::string& b, size_t) { std::memset(&b[8], 0, 4); }, "not a JWW version"},
      {"more entities than written", [](std::string& b, size_t e) { PutWord(b, e, 4); },
       "refers to an object"},
      {"object reference instead of a class",
       [](std::string& b, size_t e) { PutWord(b, e + 2, 0x0001); }, "refers to an object"},
      {"unknown class number",
       [](std::string& b, size_t e) {
         // The second line-class reference is the arc's new-class tag: make it refer to class 9.
         PutWord(b, e + 2 + 14 + 47, 0x8009);
       },
       "not known"},
      {"schema differs from the version",
       [](std::string& b, size_t e) { PutWord(b, e + 4, 0x0001); }, "schema"},
      {"unknown class name", [](std::string& b, size_t e) { b[e + 8] = 'X'; }, "unknown class"},
  };
  for (int32_t version : {600, 700}) {
    const std::string good = SmallFile(version, 0);
    const JwwReadResult ok = ReadJwwFile(good);
    ASSERT_TRUE(ok.ok) << ok.error;
    const size_t entities = ok.contents.headerBytes;
    for (const Mutation& m : mutations) {
      SCOPED_TRACE(testing::Message() << version << ": " << m.name);
      std::string bad = good;
      m.apply(bad, entities);
      const JwwReadResult result = ReadJwwFile(bad);
      EXPECT_FALSE(result.ok);
      EXPECT_NE(result.error.find(m.reason), std::string::npos) << result.error;
      EXPECT_LE(result.errorOffset, bad.size());
    }
  }
}

TEST(JwwReaderTest, InsertionOfADefinitionTheFileDoesNotHoldIsRefused) {
  TJwwData d = jwwtest::DefaultDocument();
  d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"A");
  d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0);
  d.MakeBlockTree();
  const std::string good = jwwtest::WriteBytes(d, 700);
  const JwwReadResult ok = ReadJwwFile(good);
  ASSERT_TRUE(ok.ok) << ok.error;
  ASSERT_EQ(ok.contents.blocks.size(), 1u);
  // The insertion is the last entity: its definition number (little-endian)
  // ends its record, before the definitions.
  const size_t insertion = ok.contents.entities.back().offset;
  const uint32_t number = std::get<TEntJwwBlock>(ok.contents.entities.back().record).nNumber;
  const char bytes[4] = {static_cast<char>(number), static_cast<char>(number >> 8),
                         static_cast<char>(number >> 16), static_cast<char>(number >> 24)};
  size_t at = good.rfind(std::string_view(bytes, 4), ok.contents.blocks.front().offset);
  ASSERT_NE(at, std::string::npos);
  ASSERT_GT(at, insertion);
  std::string bad = good;
  bad[at] = static_cast<char>(number + 40);  // a number no definition has
  const JwwReadResult result = ReadJwwFile(bad);
  ASSERT_FALSE(result.ok);
  EXPECT_NE(result.error.find("which the file does not hold"), std::string::npos) << result.error;
  EXPECT_EQ(result.errorOffset, insertion);
}

TEST(JwwReaderTest, ErrorOffsetsPointAtTheFault) {
  std::string file = SmallFile(600, 0);
  file.push_back('\0');
  const JwwReadResult extra = ReadJwwFile(file);
  EXPECT_EQ(extra.errorOffset, file.size() - 1);
  file.resize(file.size() - 2);
  const JwwReadResult truncated = ReadJwwFile(file);
  EXPECT_EQ(truncated.errorOffset, file.size() - 7);  // the last Double of the member line
}

TEST(JwwReaderTest, TruncationsFailCleanly) {
  const std::string file = SmallFile(700, 32);
  const size_t objects = ReadJwwFile(file).contents.headerBytes;
  // Every size within the objects and the trailer, a sample within the header.
  for (size_t size = 0; size < file.size(); size += size < objects ? 31 : 1) {
    const JwwReadResult result = ReadJwwFile(std::string_view(file).substr(0, size));
    ASSERT_FALSE(result.ok) << size;
    ASSERT_LE(result.errorOffset, size);
  }
}

// Reserved values are read as they stand, whatever writer filled them.
TEST(JwwReaderTest, ReservedValuesOfOtherWritersAreShown) {
  std::array<uint8_t, 56> others{};
  for (size_t i = 0; i < others.size(); ++i) others[i] = static_cast<uint8_t>(i * 37 % 256);
  for (const auto& [version, option, memoBytes] :
       {std::tuple{600, 0, 1}, std::tuple{700, 0, 1}, std::tuple{700, 32, 4}}) {
    SCOPED_TRACE(testing::Message() << version << " option " << option);
    std::string file = SmallFile(version, option);
    // Signature, version, memo, nZumen, nWriteGLay and 2368 bytes of layer states.
    const size_t reserved = 12 + memoBytes + 8 + 2368;
    const size_t reservedInteger = reserved + 56 + 5 * 4;
    ASSERT_EQ(file.substr(reserved, 56), std::string(56, ' '));
    ASSERT_EQ(file.substr(reservedInteger, 4), std::string(4, '\0'));
    std::memcpy(&file[reserved], others.data(), others.size());
    PutWord(file, reservedInteger, 0x5678);
    PutWord(file, reservedInteger + 2, 0x9ABC);

    const JwwReadResult result = ReadJwwFile(file);
    ASSERT_TRUE(result.ok) << result.error << " at " << result.errorOffset;
    const TEntJwwHeader& h = result.contents.header;
    EXPECT_EQ(h.reservedBytes, others);
    EXPECT_EQ(h.reservedInteger, static_cast<int32_t>(0x9ABC5678));
    // The fields around them are still read in their places.
    EXPECT_EQ(h.lnSunpou5, jwwtest::DefaultDocument().Enthd.lnSunpou5);
    EXPECT_EQ(result.contents.entities.size(), 3u);

    const std::string json = JwwContentsToJson(result.contents);
    EXPECT_NE(json.find("\"reservedBytes\": \"00254A6F94B9DE"), std::string::npos);
    EXPECT_NE(json.find("\"reservedInteger\": " + std::to_string(static_cast<int32_t>(0x9ABC5678))),
              std::string::npos);
  }
}

TEST(JwwReaderTest, OwnFilesShowBlankReservedValues) {
  const JwwReadResult result = ReadJwwFile(SmallFile(700, 32));
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.contents.header.reservedBytes, TEntJwwHeader::BlankReservedBytes());
  EXPECT_EQ(result.contents.header.reservedInteger, 0);
  std::string blanks;
  for (int i = 0; i < 56; ++i) blanks += "20";
  EXPECT_NE(JwwContentsToJson(result.contents).find("\"reservedBytes\": \"" + blanks + "\""),
            std::string::npos);
}

// Every string carries its own form, so a file may mix the two.
TEST(JwwReaderTest, MixedStringFormsAreRead) {
  // The first layer name of an ANSI file turned into a UTF-16 string:
  // the memo, 2368 bytes of layer states and the 56 blanks, ... precede it.
  const std::string ansi = SmallFile(600, 0);
  const size_t firstLayerName = 12 + 1 + 8 + 2368 + 56 + 20 + 4 + 4 + 32 + 40;
  ASSERT_EQ(ansi[firstLayerName], '\0');
  const std::string utf16Name("\xFF\xFE\xFF\x02\x2C\x67\x30\x00", 8);  // U+672C "0"
  const std::string mixed =
      ansi.substr(0, firstLayerName) + utf16Name + ansi.substr(firstLayerName + 1);
  const JwwReadResult result = ReadJwwFile(mixed);
  ASSERT_TRUE(result.ok) << result.error << " at " << result.errorOffset;
  EXPECT_EQ(result.contents.EntLay[0].aStrLayName, u"\u672C0");
  EXPECT_EQ(result.contents.EntLay[1].aStrLayName, u"");
  EXPECT_FALSE(result.contents.utf16Strings);  // the memo came first, in ANSI form
  EXPECT_TRUE(result.contents.mixedStringForms);
  EXPECT_NE(JwwContentsToJson(result.contents).find("\"stringForm\": \"mixed\""),
            std::string::npos);
  EXPECT_EQ(JwwContentsSummary(result.contents).rfind("version: 600 (Shift-JIS and UTF-16 strings)\n", 0),
            0u);

  const JwwReadResult plain = ReadJwwFile(ansi);
  ASSERT_TRUE(plain.ok);
  EXPECT_FALSE(plain.contents.mixedStringForms);
}

TEST(JwwReaderTest, ReadsItsOwnSummaryCounts) {
  const JwwReadResult result = ReadJwwFile(SmallFile(700, 0));
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.contents.entities.size(), 3u);
  ASSERT_EQ(result.contents.blocks.size(), 1u);
  EXPECT_EQ(result.contents.blocks[0].entities.size(), 1u);
  EXPECT_EQ(result.contents.blocks[0].entities[0].className, "CDataSen");
}

}  // namespace
}  // namespace tesmar
