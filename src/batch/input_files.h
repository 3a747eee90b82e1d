// The drawings of one batch: the files named on the command line and the
// ".sfc" files of the folders named there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tesmar::batch {

namespace fs = std::filesystem;

struct InputFile {
  fs::path path;
  std::uintmax_t bytes = 0;  // 0 when its size cannot be read
};

// An argument that cannot be used, and why.
struct InputProblem {
  fs::path path;
  std::string why;
};

struct CollectedInputs {
  std::vector<InputFile> files;
  std::vector<InputProblem> problems;
};

// Every argument in its order. A folder gives the entries whose extension, in
// any letter case, is ".sfc" and that are not folders themselves (the
// converter judges whatever else they are), sorted by path; with recursive
// also those of its subfolders (links to folders are not followed). A file
// argument must have that extension. A drawing reached twice is taken once.
CollectedInputs CollectInputs(const std::vector<fs::path>& arguments, bool recursive);

}  // namespace tesmar::batch
