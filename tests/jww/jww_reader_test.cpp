// The reader refuses anything it cannot account for, with the byte offset.
#include "jww/jww_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "jww/jww_data.h"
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
      {"reserved blanks changed", [](std::string& b, size_t) { b[16 + 2368 + 5] = 'x'; },
       "reserved bytes"},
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

TEST(JwwReaderTest, MixedStringFormsAreRefused) {
  // The first layer name of an ANSI file turned into an empty UTF-16 string:
  // the memo, 2368 bytes of layer states and the 56 blanks, ... precede it.
  const std::string ansi = SmallFile(600, 0);
  const size_t firstLayerName = 12 + 1 + 8 + 2368 + 56 + 20 + 4 + 4 + 32 + 40;
  ASSERT_EQ(ansi[firstLayerName], '\0');
  std::string mixed = ansi.substr(0, firstLayerName) + std::string("\xFF\xFE\xFF\x00", 4) +
                      ansi.substr(firstLayerName + 1);
  const JwwReadResult result = ReadJwwFile(mixed);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("string form"), std::string::npos)
      << result.error << " at " << result.errorOffset;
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
