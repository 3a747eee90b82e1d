/*
 * Turns association data into a program to run: a Windows open command into its program path, and
 * freedesktop mimeapps lists and desktop entries into an Exec command. IniValue is a small
 * line-based reader that both freedesktop steps share. DesktopIdsFor collects desktop ids from the
 * mimeapps text, and FindAssociationCommand looks them up through the application folders in the
 * order given. Files that cannot be read count as empty text, so they add nothing.
 */
#include "runs/file_association.h"

#include "common/files.h"
#include "common/text_codec.h"

namespace tesmar::runs {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Carriage returns are trimmed as well, so lines of CRLF files, which are split on '\n' alone,
// still compare equal.
std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && (IsBlank(s.front()) || s.front() == u'\r')) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == u'\r')) s.remove_suffix(1);
  return s;
}

std::u16string ReadText(const fs::path& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return {};
  return DecodeUtf8(bytes);
}

}  // namespace

// A quoted program runs to the next quote, or to the end when there is none. For example,
// "C:\Apps\run.exe" "%1" gives C:\Apps\run.exe. An unquoted program ends at the first space or
// tab.
std::u16string ProgramFromCommand(std::u16string_view command) {
  while (!command.empty() && IsBlank(command.front())) command.remove_prefix(1);
  if (command.empty()) return {};
  if (command.front() == u'"') {
    command.remove_prefix(1);
    return std::u16string(command.substr(0, command.find(u'"')));
  }
  std::size_t end = 0;
  while (end < command.size() && !IsBlank(command[end])) ++end;
  return std::u16string(command.substr(0, end));
}

// The trailing separator is kept, so C:\Apps\run.exe gives C:\Apps\. A bare name gives empty text.
std::u16string ProgramFolderText(std::u16string_view program) {
  const std::size_t last = program.find_last_of(u"\\/");
  if (last == std::u16string_view::npos) return {};
  return std::u16string(program.substr(0, last + 1));
}

std::u16string IniValue(std::u16string_view text, std::u16string_view section,
                        std::u16string_view key) {
  bool inSection = false;
  while (!text.empty()) {
    const std::size_t eol = text.find(u'\n');
    const std::u16string_view line = Trim(text.substr(0, eol));
    // The last line may lack a newline. Then find gives npos, substr takes the rest, and the loop
    // ends.
    text = eol == std::u16string_view::npos ? std::u16string_view{} : text.substr(eol + 1);
    if (line.empty() || line.front() == u'#') continue;
    if (line.front() == u'[') {
      // Each header line decides the section again, so a key is found only under its own section.
      // The name is compared exactly, with no trimming inside the brackets.
      inSection = line.size() >= 2 && line.back() == u']' &&
                  line.substr(1, line.size() - 2) == section;
      continue;
    }
    const std::size_t equals = line.find(u'=');
    if (!inSection || equals == std::u16string_view::npos) continue;
    // The first match wins, and later duplicates are ignored.
    if (Trim(line.substr(0, equals)) == key) return std::u16string(Trim(line.substr(equals + 1)));
  }
  return {};
}

std::vector<std::u16string> DesktopIdsFor(std::u16string_view mimeappsText,
                                          std::u16string_view mimeType) {
  std::vector<std::u16string> ids;
  // Ids from Default Applications come before those from Added Associations. Each list is split on
  // ';' and empty items are skipped, so "a.desktop;;b.desktop;" gives a.desktop and b.desktop.
  for (std::u16string_view section : {u"Default Applications", u"Added Associations"}) {
    const std::u16string list = IniValue(mimeappsText, section, mimeType);
    std::u16string_view rest = list;
    while (!rest.empty()) {
      const std::size_t semicolon = rest.find(u';');
      const std::u16string_view id = Trim(rest.substr(0, semicolon));
      if (!id.empty()) ids.emplace_back(id);
      rest = semicolon == std::u16string_view::npos ? std::u16string_view{}
                                                    : rest.substr(semicolon + 1);
    }
  }
  return ids;
}

std::u16string FindAssociationCommand(std::u16string_view mimeType,
                                      const std::vector<fs::path>& mimeappsFiles,
                                      const std::vector<fs::path>& applicationFolders) {
  for (const fs::path& list : mimeappsFiles) {
    for (const std::u16string& id : DesktopIdsFor(ReadText(list), mimeType)) {
      if (id.find(u'/') != std::u16string::npos) continue;  // ids are bare file names
      // An earlier application folder shadows later ones for the same id. An entry without an Exec
      // value moves the search on to the next folder.
      for (const fs::path& folder : applicationFolders) {
        const fs::path entry = folder / PathFromText(id);
        if (!FileExistsSafe(entry)) continue;
        std::u16string exec = IniValue(ReadText(entry), u"Desktop Entry", u"Exec");
        // The Exec value is returned as written, with any field codes still in it.
        if (!exec.empty()) return exec;
      }
    }
  }
  return {};
}

}  // namespace tesmar::runs
