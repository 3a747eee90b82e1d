// A converter process for tests: its own copy of the program and settings file
// in a temporary folder, its log read from standard output.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/settings_file.h"

namespace tesmar {

struct RunResult {
  int status = -1;
  std::vector<std::string> lines;  // standard output
  std::string errors;              // standard error
};

inline std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out.append(c == '\'' ? std::string("'\\''") : std::string(1, c));
  return out.append("'");
}

class ConverterProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tesmar-process-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "bin");
    fs::create_directories(dir_ / "in");
    fs::create_directories(dir_ / "out");
    fs::copy_file(fs::path(TESMAR_BIN_DIR) / "TesmarSub", Program());
    WriteSettings(SettingsFields{});
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Program() const { return dir_ / "bin" / "TesmarSub"; }
  fs::path Settings() const { return dir_ / "bin" / "Tesmar.dat"; }

  void WriteSettings(const SettingsFields& fields) { ASSERT_TRUE(SaveSettingsFile(Settings(), fields)); }
  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const fs::path& path) {
    std::string bytes;
    ReadFileBytes(path, bytes);
    return bytes;
  }

  RunResult Run(const std::vector<std::string>& arguments) {
    std::string command = Quote(Program().string());
    for (const auto& a : arguments) command.append(" ").append(Quote(a));
    const fs::path errors = dir_ / "stderr.txt";
    command.append(" 2>").append(Quote(errors.string()));
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) result.lines.push_back(line);
    result.errors = Read(errors);
    return result;
  }

  fs::path dir_;
};

}  // namespace tesmar
