// File and folder helpers. None of them throws: a failure gives the empty or false result.
#pragma once

#include <filesystem>
#include <string>

namespace tesmar {

namespace fs = std::filesystem;

// The path with a separator appended unless it already ends in '\' or '/'.
fs::path AddPathDelimiter(const fs::path& path);
// Folder part with a trailing separator ("./" for a bare file name); empty for a blank path.
fs::path FolderOf(const fs::path& path);
fs::path FileNameOf(const fs::path& path);
// Extension with its dot, lower case.
std::u16string ExtOf(const fs::path& path);
fs::path ChangeExt(const fs::path& path, const std::u16string& ext);

bool FileExistsSafe(const fs::path& path);
bool FolderExistsSafe(const fs::path& path);
bool MakeFolders(const fs::path& path);
bool DeleteFileSafe(const fs::path& path);
bool RemoveFolderSafe(const fs::path& path);

// Copies src to dst through a temporary file beside dst and gives the copy the
// source's times: last access and last write, and creation where the system
// lets it be set (Windows). Nothing is left at dst on failure.
bool CopyFileWithTimes(const fs::path& src, const fs::path& dst);

// Reads a whole file; false when it cannot be opened or read.
// Writes text to standard output; on failure says why on standard error,
// after the program's name, and returns false.
bool WriteStandardOutput(const char* program, std::string_view text);

// The whole file; on failure, why says what went wrong.
bool ReadFileBytes(const fs::path& path, std::string& bytes, std::string& why);
bool ReadFileBytes(const fs::path& path, std::string& bytes);

// Writes bytes to a temporary file beside path and renames it into place, so a
// failure never leaves a partial file at path.
bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* why = nullptr);

}  // namespace tesmar
