/*
 * Tests how the program that opens a drawing type is found: ProgramFromCommand takes the program
 * out of a command line, and ProgramFolderText keeps its folder. DesktopIdsFor and IniValue read
 * the mimeapps.list and desktop-entry formats. FindAssociationCommand walks the lists in the given
 * order and returns the Exec command of the first desktop entry that exists in an application
 * folder.
 */
#include "runs/file_association.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace tesmar::runs {
namespace {

using testing::TempFolder;

TEST(ProgramFromCommand, QuotedPathsKeepTheirBlanks) {
  struct Case {
    std::u16string command;
    std::u16string program;
  };
  // A quoted program runs to its closing quote, or to the end if there is none, and keeps its
  // blanks. An unquoted one ends at the first blank or tab. Leading blanks are skipped, and a
  // blank command gives empty text.
  const Case cases[] = {
      {u"\"C:\\Program Files\\JWW\\JW_WIN.EXE\" \"%1\"", u"C:\\Program Files\\JWW\\JW_WIN.EXE"},
      {u"\"C:\\JWW\\JW_WIN.EXE\" %1", u"C:\\JWW\\JW_WIN.EXE"},
      {u"\"C:\\JWW\\JW_WIN.EXE\"", u"C:\\JWW\\JW_WIN.EXE"},
      {u"C:\\JWW\\JW_WIN.EXE", u"C:\\JWW\\JW_WIN.EXE"},
      {u"C:\\JWW\\JW_WIN.EXE %1", u"C:\\JWW\\JW_WIN.EXE"},
      {u"/usr/bin/jww\t%f", u"/usr/bin/jww"},
      {u"  \"/opt/j w/jww\" %f", u"/opt/j w/jww"},
      {u"\"/opt/j w/jww", u"/opt/j w/jww"},  // no closing quote: up to the end
      {u"", u""},
      {u"   ", u""},
  };
  // The failure message narrows each char16_t to char, so it reads right only for ASCII commands.
  for (const Case& c : cases)
    EXPECT_EQ(ProgramFromCommand(c.command), c.program)
        << std::string(c.command.begin(), c.command.end());
}

// The text runs up to and including the last separator of either kind; a bare name with no
// separator gives empty text.
TEST(ProgramFolderText, EitherSeparator) {
  EXPECT_EQ(ProgramFolderText(u"C:\\Program Files\\JWW\\JW_WIN.EXE"), u"C:\\Program Files\\JWW\\");
  EXPECT_EQ(ProgramFolderText(kDefaultJwwProgram), u"C:\\JWW\\");
  EXPECT_EQ(ProgramFolderText(u"/usr/bin/jww"), u"/usr/bin/");
  EXPECT_EQ(ProgramFolderText(u"jww"), u"");
}

TEST(XdgAssociation, DefaultApplicationsComeBeforeAddedAssociations) {
  const std::u16string list =
      u"# comment\n[Added Associations]\napplication/x-jww=added.desktop;\n"
      u"[Default Applications]\r\ntext/plain=editor.desktop\r\n"
      u"application/x-jww = first.desktop; second.desktop;\r\n";
  // Ids from Default Applications come before those from Added Associations. Blanks around "=" and
  // ";" are trimmed, and CRLF lines are read too.
  EXPECT_EQ(DesktopIdsFor(list, u"application/x-jww"),
            (std::vector<std::u16string>{u"first.desktop", u"second.desktop", u"added.desktop"}));
  EXPECT_TRUE(DesktopIdsFor(list, u"image/png").empty());
  // Only the named section is searched, so Exec under [Other] is ignored.
  EXPECT_EQ(IniValue(u"[Desktop Entry]\nName=J\nExec=/opt/jw \"%f\"\n[Other]\nExec=no", u"Desktop Entry",
                     u"Exec"),
            u"/opt/jw \"%f\"");
}

TEST(XdgAssociation, FirstEntryThatExistsInTheFirstListWins) {
  TempFolder dir;
  dir.Touch("config/mimeapps.list",
            "[Default Applications]\napplication/x-jww=missing.desktop;user.desktop\n");
  dir.Touch("data/applications/mimeapps.list",
            "[Default Applications]\napplication/x-jww=system.desktop\n");
  dir.Touch("data/applications/user.desktop", "[Desktop Entry]\nExec=\"/home/u/j w/jw\" %f\n");
  dir.Touch("data/applications/system.desktop", "[Desktop Entry]\nExec=/usr/bin/jw %f\n");
  const std::vector<fs::path> lists{dir / "config/mimeapps.list",
                                    dir / "data/applications/mimeapps.list"};
  const std::vector<fs::path> apps{dir / "home-apps", dir / "data/applications"};
  // missing.desktop is in no application folder, so user.desktop is next. home-apps does not exist
  // and is passed over, and the first list is tried before the second.
  EXPECT_EQ(FindAssociationCommand(u"application/x-jww", lists, apps), u"\"/home/u/j w/jw\" %f");
  EXPECT_EQ(FindAssociationCommand(u"application/x-jww", {lists[1]}, apps), u"/usr/bin/jw %f");
  EXPECT_EQ(FindAssociationCommand(u"application/x-other", lists, apps), u"");
}

}  // namespace
}  // namespace tesmar::runs
