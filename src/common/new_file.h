// New files that appear at their name only when complete.
//
// The bytes go to a temporary file created exclusively beside the target,
// are flushed to the disk, and the file is then put at the target's name
// without replacing anything there (a name taken in the meantime is a
// failure); the folder is flushed too, so the name survives a crash. On any
// failure only the temporary file is removed: a file at the target's name was
// never ours to touch.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace tesmar {

// Writes the whole content to the descriptor; false with why set on failure.
using NewFileContent = std::function<bool(int fd, std::string& why)>;
// Runs on the complete, closed temporary file just before it is published
// (file times, for instance); false with why set stops the publishing.
using BeforePublishing =
    std::function<bool(const std::filesystem::path& temporary, std::string& why)>;

// Makes `target` with the bytes `content` writes; false, with why set and
// nothing left behind, on any failure.
bool WriteNewFile(const std::filesystem::path& target, const NewFileContent& content,
                  std::string& why, const BeforePublishing& beforePublishing = {});

// The same for a file that is meant to be rewritten (a settings file): the
// complete new file takes the place of whatever is at `target`.
bool ReplaceWithNewFile(const std::filesystem::path& target, const NewFileContent& content,
                        std::string& why);

}  // namespace tesmar
