#include "runs/window_styles.h"

#include <gtest/gtest.h>

namespace tesmar::runs {
namespace {

TEST(WindowStyles, SystemLookFirstThenStylesThenPalettesOfPresentStyles) {
  const std::vector<std::u16string> names = StyleNames({u"windows", u"Fusion"});
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], u"Windows");
  EXPECT_EQ(names[1], u"Fusion");
  EXPECT_EQ(names.size(), 2 + NamedPalettes().size());
  for (const NamedPalette& p : NamedPalettes())
    EXPECT_NE(std::find(names.begin(), names.end(), p.name), names.end());

  // Without their base style the palettes are not offered.
  EXPECT_EQ(StyleNames({u"Windows"}), (std::vector<std::u16string>{u"Windows"}));
}

TEST(WindowStyles, UnknownSavedNameFallsBackToTheSystemLook) {
  const std::vector<std::u16string> offered = StyleNames({u"Fusion"});
  EXPECT_EQ(ResolveStyleName(u"Fusion Dark", offered), u"Fusion Dark");
  EXPECT_EQ(ResolveStyleName(u"Carbon", offered), u"Windows");
  EXPECT_EQ(ResolveStyleName(u"", offered), u"Windows");
  EXPECT_NE(FindNamedPalette(u"Fusion Dark"), nullptr);
  EXPECT_EQ(FindNamedPalette(u"Fusion"), nullptr);
}

}  // namespace
}  // namespace tesmar::runs
