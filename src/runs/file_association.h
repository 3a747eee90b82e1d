// Finding the outside CAD program through the file association of ".JWW":
// the command-string rule, the folder of the program found and, for Linux,
// the default application of a MIME type in the XDG data.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tesmar::runs {

namespace fs = std::filesystem;

// The program path of an association command: a path in double quotes runs to
// its closing quote (blanks included), an unquoted one to the first blank.
// Leading blanks are skipped; an empty command gives an empty path.
std::u16string ProgramFromCommand(std::u16string_view command);

// The folder part of a program path with its trailing delimiter, where both
// '\' and '/' separate folders (the fallback path is a Windows path); empty
// when the path has no folder part.
std::u16string ProgramFolderText(std::u16string_view program);

// The program used when no association is found.
inline constexpr std::u16string_view kDefaultJwwProgram = u"C:\\JWW\\JW_WIN.EXE";

// The value of key in section of an INI-style text (desktop entries,
// mimeapps.list); empty when absent. Blank lines and '#' comments are skipped.
std::u16string IniValue(std::u16string_view text, std::u16string_view section,
                        std::u16string_view key);

// The desktop-entry ids that a mimeapps.list text names for mimeType: first
// the default applications, then the added associations.
std::vector<std::u16string> DesktopIdsFor(std::u16string_view mimeappsText,
                                          std::u16string_view mimeType);

// The "Exec" command of the first desktop entry that the mimeapps.list files
// (in order of precedence) name for mimeType and that one of the application
// folders holds; empty when there is none.
std::u16string FindAssociationCommand(std::u16string_view mimeType,
                                      const std::vector<fs::path>& mimeappsFiles,
                                      const std::vector<fs::path>& applicationFolders);

}  // namespace tesmar::runs
