#include "runs/user_folders.h"

#include <gtest/gtest.h>

namespace tesmar::runs {
namespace {

TEST(XdgUserDir, ReadsQuotedAssignmentsWithHome) {
  struct Case {
    const char* text;
    fs::path expected;
  };
  const fs::path home = "/home/u";
  const fs::path fallback = "/home/u/Desktop";
  const Case cases[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n", "/home/u/デスクトップ"},
      {"# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_DESKTOP_DIR=\"/data/desk\"\r\n", "/data/desk"},
      {"  XDG_DESKTOP_DIR = \"$HOME/a b\"  \n", "/home/u/a b"},
      {"XDG_DESKTOP_DIR=\"$HOME/\"", "/home/u/"},
      {"XDG_DESKTOP_DIR=\"$HOME\"", "/home/u"},
      {"XDG_DESKTOP_DIR=\"$HOME/one\"\nXDG_DESKTOP_DIR=\"$HOME/two\"\n", "/home/u/two"},
      // Unusable values leave the fallback.
      {"", fallback},
      {"XDG_DESKTOP_DIR=$HOME/unquoted\n", fallback},
      {"XDG_DESKTOP_DIR=\"relative/path\"\n", fallback},
      {"XDG_DESKTOP_DIR=\"$HOMEX/x\"\n", fallback},
      {"XDG_DESKTOP_DIR=\"\n", fallback},
      {"XDG_DESKTOP_DIRS=\"/wrong/key\"\n", fallback},
      {"# XDG_DESKTOP_DIR=\"/commented\"\n", fallback},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(XdgUserDir(c.text, "XDG_DESKTOP_DIR", home, fallback), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace tesmar::runs
