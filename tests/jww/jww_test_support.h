// Shared helpers of the JWW tests: writing a document to memory and reading it back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "jww/byte_sink.h"
#include "jww/jww_data.h"
#include "jww/jww_file_writer.h"
#include "jww/jww_reader.h"

namespace tesmar::jwwtest {

// A document after DataDefaultSet, as every conversion starts.
inline TJwwData DefaultDocument() {
  TJwwData d;
  d.DataDefaultSet();
  return d;
}

// The arguments of a plain dimension of pen 1 on group and layer 0, whose
// text is `text`; cn is the curve number.
inline TJwwSunpoArgs PlainSunpo(std::u16string text = u"1", int32_t cn = 0) {
  return {.cn = cn,
          .lg = JwwGroup{0},
          .ly = JwwLayer{0},
          .co = 1,
          .tp = 1,
          .px2 = 1,
          .co2 = 1,
          .tp2 = 1,
          .px4 = 1,
          .pw = 1,
          .ph = 1,
          .pf = u"",
          .ps = std::move(text)};
}

// The file bytes of the document for `version`; fails the test when the writer fails.
inline std::string WriteBytes(TJwwData& d, int32_t version) {
  MemoryByteSink sink;
  EXPECT_TRUE(WriteJwwDocument(d, version, sink));
  return sink.bytes();
}

// Reads the bytes, failing the test with the reader's offset and reason.
inline JwwFileContents ReadBack(const std::string& bytes) {
  const JwwReadResult result = ReadJwwFile(bytes);
  EXPECT_TRUE(result.ok) << "at byte " << result.errorOffset << ": " << result.error;
  return result.contents;
}

inline std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

}  // namespace tesmar::jwwtest
