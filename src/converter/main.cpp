// TesmarSub INPUT.sfc OUTPUT.jww: converts one SFC drawing into one JWW file.
// Exit status 0 when the output exists at the end, 1 otherwise; the log goes
// to standard output, the reason of a failure to standard error.
#include <iostream>
#include <string>
#include <vector>

#include "converter/converter_form.h"

namespace {

std::filesystem::path OwnProgramFile(const char* argv0) {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self;
  return std::filesystem::absolute(argv0, error);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  tesmar::TForm1 form(std::cout, std::cerr, OwnProgramFile(argc > 0 ? argv[0] : "TesmarSub"));
  try {
    form.FormCreate(arguments);
    form.FormShow();
  } catch (const std::exception& error) {
    std::cerr << "TesmarSub: " << error.what() << '\n';
  }
  const bool written = form.WroteOutput();
  form.FormClose();
  return written ? 0 : 1;
}
