// TesmarSub INPUT.sfc OUTPUT.jww: converts one SFC drawing into one JWW file.
// Exit status 0 when the output exists at the end, 1 otherwise; the log goes
// to standard output, the reason of a failure to standard error.
#include <iostream>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/huge_page_heap.h"
#include "converter/converter_form.h"

int main(int argc, char** argv) {
  tesmar::RestartWithHugePageHeap(argv);
  const std::vector<std::string> arguments = tesmar::ProgramArguments(argc, argv);
  tesmar::TForm1 form(std::cout, std::cerr,
                      tesmar::OwnProgramFile(argc > 0 ? argv[0] : "TesmarSub"));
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
