#include "common/new_file.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#include "common/file_system.h"

namespace tesmar {

namespace {

constexpr int kTemporaryNameAttempts = 100;

std::string Reason(int error) { return std::strerror(error); }

// A new file beside `target` that nobody else has opened; -1 on failure.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created) {
  static thread_local std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    std::filesystem::path candidate = target;
    candidate += ".tmp" + std::to_string(random() % 1000000000u);
    const int fd = CreateNewFile(candidate);
    if (fd >= 0) {
      created = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Writes, flushes to the disk and closes; the descriptor is closed either way.
bool FillAndClose(int fd, const NewFileContent& content, std::string& why) {
  bool ok = false;
  try {
    ok = content(fd, why);
  } catch (...) {
    CloseFile(fd);
    throw;
  }
  if (ok && !SyncFile(fd)) {
    why = Reason(errno);
    ok = false;
  }
  if (!CloseFile(fd) && ok) {
    why = Reason(errno);
    ok = false;
  }
  return ok;
}

// The folder is flushed once the name is in it. The file is whole and in
// place then: a folder that cannot be flushed (some file systems refuse)
// only leaves the name's durability to the system.
void SyncFolderOf(const std::filesystem::path& target) {
  SyncFolder(target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path());
}

bool Publish(const std::filesystem::path& temporary, const std::filesystem::path& target,
             std::string& why) {
  if (!PublishWithoutReplacing(temporary, target)) {
    why = errno == EEXIST ? "another file took its name meanwhile, which is left as it is"
                          : Reason(errno);
    return false;
  }
  SyncFolderOf(target);
  return true;
}

bool Replace(const std::filesystem::path& temporary, const std::filesystem::path& target,
             std::string& why) {
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) {
    why = error.message();
    return false;
  }
  SyncFolderOf(target);
  return true;
}

using Finish = bool (*)(const std::filesystem::path& temporary, const std::filesystem::path& target,
                        std::string& why);

// The temporary file made, filled, flushed and handed to `finish`; on any
// failure, and on an exception, it is removed again.
bool WriteBeside(const std::filesystem::path& target, const NewFileContent& content,
                 std::string& why, const BeforePublishing& beforePublishing, Finish finish) {
  why.clear();
  if (target.empty()) {
    why = "no file name";
    return false;
  }
  std::filesystem::path temporary;
  const int fd = CreateTemporaryBeside(target, temporary);
  if (fd < 0) {
    why = Reason(errno);
    return false;
  }
  bool ok = false;
  try {
    ok = FillAndClose(fd, content, why) &&
         (!beforePublishing || beforePublishing(temporary, why)) && finish(temporary, target, why);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
  if (!ok) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
  }
  return ok;
}

}  // namespace

bool WriteNewFile(const std::filesystem::path& target, const NewFileContent& content,
                  std::string& why, const BeforePublishing& beforePublishing) {
  return WriteBeside(target, content, why, beforePublishing, Publish);
}

bool ReplaceWithNewFile(const std::filesystem::path& target, const NewFileContent& content,
                        std::string& why) {
  return WriteBeside(target, content, why, {}, Replace);
}

}  // namespace tesmar
