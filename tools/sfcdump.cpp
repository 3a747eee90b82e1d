// sfcdump [--utf8] FILE.sfc: reads an SFC drawing as the converter does and
// prints the resulting SXF model as JSON.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/command_line.h"
#include "common/files.h"
#include "sxf/sxf_json.h"
#include "sxf/sxf_model.h"

namespace {

// A usage error exits with 2, which keeps it apart from the exit code 1 for a file that cannot be
// read.
int Usage() {
  std::cerr << "usage: sfcdump [--utf8] FILE.sfc\n"
               "  prints the SXF model read from FILE.sfc as JSON;\n"
               "  the file is read as Shift-JIS unless --utf8 is given\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The file is read as Shift-JIS unless --utf8 appears anywhere among the arguments.
  int encoding = tesmar::kSfcShiftJis;
  // file points into arguments, a const vector that lives until main returns, so the pointer stays
  // valid.
  const std::string* file = nullptr;
  const std::vector<std::string> arguments = tesmar::ProgramArguments(argc, argv);
  for (const std::string& arg : arguments) {
    if (arg == "--utf8") {
      encoding = tesmar::kSfcUtf8;
    } else if (arg.starts_with("--") || file != nullptr) {
      return Usage();
    } else {
      file = &arg;
    }
  }
  if (file == nullptr) return Usage();

  // LoadSFC runs on the global SXF1, so the model must be created first, and it is freed on both
  // the failure path and the success path.
  tesmar::SXFmodelCreate();
  if (!tesmar::SXF1->LoadSFC(tesmar::PathFromUtf8(*file), /*dst=*/{}, encoding)) {
    std::cerr << "sfcdump: cannot read " << *file << ": " << tesmar::SXF1->ReadError << "\n";
    tesmar::SXFmodelFree();
    return 1;
  }
  // The JSON is built before SXFmodelFree because it reads SXF1.
  const std::string json = tesmar::SxfModelToJson(*tesmar::SXF1);
  tesmar::SXFmodelFree();
  return tesmar::WriteStandardOutput("sfcdump", json) ? 0 : 1;
}
