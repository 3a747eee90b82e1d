// Helpers shared by the SFC reader tests: drawings written in memory and read
// through a temporary file, and the model's structural invariant.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "common/text_codec.h"
#include "sxf/sxf_model.h"
#include "sxf/sxf_record_fields.h"

namespace tesmar::testing {

// A file in the temporary folder that is removed again.
class TempFile {
 public:
  explicit TempFile(std::string_view bytes) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tesmar_sxf_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".sfc");
    std::ofstream out(path_, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// UTF-8 source text as Shift-JIS bytes.
inline std::string Sjis(std::string_view utf8) { return EncodeShiftJis(DecodeUtf8(utf8)); }

// A complete SFC file: header, each statement in its own "/*SXF" block, end.
// Statements are "#id = feature(...)" texts; `eol` terminates every line.
inline std::string SfcDocument(std::initializer_list<std::string_view> statements,
                               std::string_view eol = "\r\n") {
  std::string out;
  auto line = [&](std::string_view text) {
    out.append(text);
    out.append(eol);
  };
  line("ISO-10303-21;");
  line("HEADER;");
  line("FILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');");
  line("FILE_NAME('test.sfc','2024-1-1T00:00:00',('author'),('org'),'api','app','');");
  line("FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));");
  line("ENDSEC;");
  line("DATA;");
  for (std::string_view statement : statements) {
    line("/*SXF");
    line(statement);
    line("SXF*/");
  }
  line("ENDSEC;");
  line("END-ISO-10303-21;");
  return out;
}

inline std::unique_ptr<TSXFmodel> LoadBytes(std::string_view bytes, int encoding = kSfcShiftJis) {
  TempFile file(bytes);
  auto model = std::make_unique<TSXFmodel>();
  EXPECT_TRUE(model->LoadSFC(file.path(), "out.jww", encoding));
  return model;
}

// A model ready for second-pass statements: block definition 0 open and
// `layers` layers declared.
inline std::unique_ptr<TSXFmodel> ModelWithOpenBlock(int layers = 3, int fonts = 2) {
  auto model = std::make_unique<TSXFmodel>();
  for (int i = 0; i < layers; ++i) model->DataTable.Layer.push_back({u"L", 1});
  for (int i = 0; i < fonts; ++i) model->DataTable.Font.push_back(u"F");
  model->EntBlkDef.emplace_back();
  return model;
}

// The entity order refers to every record exactly once, and to the records
// of each type in list order (entry k of a type has eno k).
template <class Container>
void ExpectConsistentOrder(const Container& c) {
  std::array<std::size_t, kSxfEntityTypeCount + 1> sizes{};
  if constexpr (std::is_same_v<Container, TSXFDataBlockDefField>) {
    int etp = 0;
    ForEachEntityList(c, [&](const auto& list) { sizes[++etp] = list.size(); });
  } else {
    sizes[kEtpPolyline] = c.ePln.size();
    sizes[kEtpArc] = c.eArc.size();
    sizes[kEtpElliArc] = c.eEla.size();
    sizes[kEtpSpline] = c.eSpl.size();
    sizes[kEtpClothoid] = c.eClo.size();
  }
  std::array<std::size_t, kSxfEntityTypeCount + 1> next{};
  for (const TSXFDataEntField& e : c.eNo) {
    ASSERT_GE(e.etp, 1);
    ASSERT_LE(e.etp, kSxfEntityTypeCount);
    EXPECT_EQ(static_cast<std::size_t>(e.eno), next[e.etp]++);
  }
  EXPECT_EQ(next, sizes);
}

inline void ExpectConsistentModel(const TSXFmodel& m) {
  for (const auto& block : m.EntBlkDef) ExpectConsistentOrder(block);
  for (const auto& curve : m.EntCrvDef) ExpectConsistentOrder(curve);
}

}  // namespace tesmar::testing
