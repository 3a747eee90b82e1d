#include <gtest/gtest.h>

#include "converter/image_names.h"

namespace tesmar {
namespace {

// The copy takes a bare name or a relative one that stays in its folder; the
// reference names the same file, and drops the folder part of any other name.
TEST(ImageNames, CopyAndReferenceTakeOneFileName) {
  struct Case {
    std::u16string nam, copied, referenced;
  } cases[] = {
      {u"$$ATRU$$$$画像$$photo.png", u"photo.png", u"photo.png"},
      {u"$$ATRU$$1$$画像$$写真.jpg", u"写真.jpg", u"写真.jpg"},
      {u"$$ATRU$$$$画像$$1$$pic.jpg", u"pic.jpg", u"pic.jpg"},  // further "$$"
      {u"$$ATRU$$$$画像$$a$$b$$c.jpg", u"b$$c.jpg", u"b$$c.jpg"},  // only the first one
      {u"$$画像$$photo.png", u"", u""},  // no attribute marker
      {u"$$ATRU$$photo.png", u"", u""},  // no image marker
      {u"$$atru$$$$画像$$photo.png", u"", u""},  // markers compared as written
      {u"$$ATRU$$$$画像$$", u"", u""},  // nothing after it
      {u"$$ATRU$$$$画像$$1$$sub/x.png", u"sub/x.png", u"sub/x.png"},
      {u"$$ATRU$$$$画像$$写真\\現場\\p.jpg", u"写真\\現場\\p.jpg", u"写真\\現場\\p.jpg"},
      {u"$$ATRU$$$$画像$$../up.png", u"", u"up.png"},
      {u"$$ATRU$$$$画像$$sub/../../up.png", u"", u"up.png"},
      {u"$$ATRU$$$$画像$$C:\\img\\x.png", u"", u"x.png"},
      {u"$$ATRU$$$$画像$$C:x.png", u"", u"C:x.png"},
      {u"$$ATRU$$$$画像$$/etc/x.png", u"", u"x.png"},
      {u"$$ATRU$$$$画像$$\\\\server\\x.png", u"", u"x.png"},
      {u"$$ATRU$$$$画像$$sub//x.png", u"", u"x.png"},
      {u"$$ATRU$$$$画像$$sub/./x.png", u"", u"x.png"},
      {u"$$ATRU$$$$画像$$sub/", u"", u""},
      {u"$$ATRU$$$$画像$$..", u"", u".."},
      {u"$$ATRU$$$$画像$$.", u"", u"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.nam.begin(), c.nam.end()));
    EXPECT_EQ(ImageFileNameOfBlock(c.nam), c.copied);
    EXPECT_EQ(ImageReferenceName(c.nam), c.referenced);
  }
}

}  // namespace
}  // namespace tesmar
