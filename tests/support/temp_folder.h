// A fresh temporary folder per test, removed afterwards, for the suites that
// work with files.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tesmar::test_support {

namespace fs = std::filesystem;

// Windows makes symbolic links only for privileged programs: the tests of
// dangling links and linked loops run where links can be made.
#ifdef _WIN32
inline constexpr bool kSymlinks = false;
#else
inline constexpr bool kSymlinks = true;
#endif

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("tesmar-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const fs::path& name) const { return path_ / name; }
  // Creates a file (and its folders) with the given bytes; returns its path.
  fs::path Touch(const fs::path& name, const std::string& bytes = "x") const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  fs::path path_;
};

// A file's bytes; empty when it cannot be read.
inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace tesmar::test_support
