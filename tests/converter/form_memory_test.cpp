// A run writes its output and leaves the model and the document's entities
// freed behind it.
#include <sstream>

#include "converter/converter_form.h"
#include "converter_process.h"
#include "sxf/sxf_model.h"

namespace tesmar {
namespace {

using ConverterForm = ConverterProcess;

TEST_F(ConverterForm, ARunFreesItsModelAndEntities) {
  const fs::path input = fs::path(TESMAR_TEST_DATA) / "sxf" / "drawing_sjis_crlf.sfc";
  const fs::path output = dir_ / "out" / "freed.jww";
  std::ostringstream log, errors;
  TForm1 form(log, errors, Program());
  form.FormCreate({input.string(), output.string()});
  form.FormShow();
  EXPECT_TRUE(form.WroteOutput()) << errors.str();
  ASSERT_NE(form.JWW1, nullptr);
  EXPECT_TRUE(form.JWW1->EntNo.empty() && form.JWW1->EntBlockDef.empty());
  EXPECT_EQ(SXF1, nullptr);
  form.FormClose();
  EXPECT_GT(Read(output).size(), 1000u);
}

}  // namespace
}  // namespace tesmar
