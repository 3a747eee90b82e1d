#include "batch/input_files.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "common/files.h"

namespace tesmar::batch {

namespace {

bool HasSfcExtension(const fs::path& path) { return ExtOf(path) == u".sfc"; }

// A folder entry the batch takes: a ".sfc" name that is not a folder, even
// through a link (a dangling link or a special file is the converter's to refuse).
bool IsCandidate(const fs::directory_entry& entry) {
  std::error_code error;
  return HasSfcExtension(entry.path()) && !entry.is_directory(error);
}

template <typename Iterator>
void ListFolder(const fs::path& folder, std::vector<fs::path>& found, InputProblem& problem) {
  std::error_code error;
  Iterator it(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != Iterator(); it.increment(error)) {
    if (IsCandidate(*it)) found.push_back(it->path());
  }
  if (error) problem = {folder, "cannot read the folder: " + error.message()};
}

std::uintmax_t SizeOf(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  return error ? 0 : size;
}

// The key under which a drawing counts as already taken.
fs::path IdentityOf(const fs::path& path) {
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? path.lexically_normal() : canonical;
}

}  // namespace

CollectedInputs CollectInputs(const std::vector<fs::path>& arguments, bool recursive) {
  CollectedInputs collected;
  std::set<fs::path> taken;
  auto take = [&](const fs::path& path) {
    if (taken.insert(IdentityOf(path)).second) collected.files.push_back({path, SizeOf(path)});
  };
  for (const fs::path& argument : arguments) {
    std::error_code error;
    const fs::file_status status = fs::status(argument, error);
    if (fs::is_directory(status)) {
      std::vector<fs::path> found;
      InputProblem problem;
      if (recursive) ListFolder<fs::recursive_directory_iterator>(argument, found, problem);
      else ListFolder<fs::directory_iterator>(argument, found, problem);
      if (!problem.why.empty()) collected.problems.push_back(problem);
      std::sort(found.begin(), found.end());
      for (const fs::path& path : found) take(path);
    } else if (argument.empty() || !fs::exists(fs::symlink_status(argument, error))) {
      collected.problems.push_back({argument, "no such file or folder"});
    } else if (!HasSfcExtension(argument)) {
      collected.problems.push_back({argument, "not an SFC drawing (the extension is not .sfc)"});
    } else {
      take(argument);
    }
  }
  return collected;
}

}  // namespace tesmar::batch
