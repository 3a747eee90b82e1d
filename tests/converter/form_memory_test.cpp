// A run whose model and document are left to the end of the process writes
// the output of a run that frees them, and leaves the run emptied all the same.
#include <sstream>

#include "converter/converter_form.h"
#include "converter_process.h"
#include "sxf/sxf_model.h"

namespace tesmar {
namespace {

using ConverterForm = ConverterProcess;

TEST_F(ConverterForm, LeavingMemoryToExitChangesNothingElse) {
  const fs::path input = fs::path(TESMAR_TEST_DATA) / "sxf" / "drawing_sjis_crlf.sfc";
  std::string outputs[2];
  for (const bool leave : {false, true}) {
    const fs::path output = dir_ / "out" / (leave ? "left.jww" : "freed.jww");
    std::ostringstream log, errors;
    TForm1 form(log, errors, Program());
    if (leave) form.LeaveMemoryToExit();
    form.FormCreate({input.string(), output.string()});
    form.FormShow();
    EXPECT_TRUE(form.WroteOutput()) << errors.str();
    ASSERT_NE(form.JWW1, nullptr);
    EXPECT_TRUE(form.JWW1->EntNo.empty() && form.JWW1->EntBlockDef.empty()) << leave;
    EXPECT_EQ(SXF1, nullptr) << leave;
    form.FormClose();
    outputs[leave] = Read(output);
  }
  EXPECT_GT(outputs[0].size(), 1000u);
  EXPECT_TRUE(outputs[0] == outputs[1]);
}

}  // namespace
}  // namespace tesmar
