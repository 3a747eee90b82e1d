#include <gtest/gtest.h>

#include "converter/converter_form.h"

namespace tesmar {
namespace {

TEST(ImageFileNameOfBlock, OnlyBareFileNamesAfterTheMarkers) {
  struct Case {
    std::u16string nam, file;
  } cases[] = {
      {u"$$ATRU$$$$画像$$photo.png", u"photo.png"},
      {u"$$ATRU$$1$$画像$$写真.jpg", u"写真.jpg"},
      {u"$$画像$$photo.png", u""},            // no attribute marker
      {u"$$ATRU$$photo.png", u""},            // no image marker
      {u"$$ATRU$$$$画像$$", u""},             // nothing after it
      {u"$$ATRU$$$$画像$$../up.png", u""},
      {u"$$ATRU$$$$画像$$C:\\x.png", u""},
      {u"$$ATRU$$$$画像$$..", u""},
      {u"$$ATRU$$$$画像$$.", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageFileNameOfBlock(c.nam), c.file);
}

}  // namespace
}  // namespace tesmar
