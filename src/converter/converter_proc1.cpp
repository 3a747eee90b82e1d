#include "converter/converter_form.h"
#include "converter/mapping.h"
#include "sxf/sxf_model.h"

namespace tesmar {

bool TForm1::Proc1(const fs::path& dst, const std::function<void()>& beforeWriting) {
  bool written = false;
  {
    TMapping mapping(*this, *SXF1, *JWW1, ExpBlk, ExpBlkNum, ExpBlkIdx);
    written = mapping.Proc1(dst, beforeWriting);
  }
  writeError_ = JWW1->FileOutError;
  JwwDataFree(*JWW1);
  return written;
}

bool TForm1::Proc2(const fs::path& dst, const std::function<void()>& beforeWriting) {
  bool written = false;
  {
    TMapping mapping(*this, *SXF1, *JWW1, ExpBlk, ExpBlkNum, ExpBlkIdx);
    written = mapping.Proc2(dst, beforeWriting);
  }
  writeError_ = JWW1->FileOutError;
  JwwDataFree(*JWW1);
  return written;
}

}  // namespace tesmar
