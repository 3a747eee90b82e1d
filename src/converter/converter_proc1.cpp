#include "converter/converter_form.h"

#include <memory>
#include <utility>

#include "common/left_to_exit.h"
#include "converter/mapping.h"
#include "sxf/sxf_model.h"

namespace tesmar {

bool TForm1::Proc1(const fs::path& dst, const std::function<void()>& beforeWriting) {
  bool written = false;
  {
    TMapping mapping(*this, *SXF1, *JWW1, ExpBlk, ExpBlkNum, ExpBlkIdx);
    written = mapping.Proc1(dst, beforeWriting);
    leftOut_.AddAll(mapping.leftOut);
  }
  writeError_ = JWW1->FileOutError;
  ReleaseDocument();
  return written;
}

bool TForm1::Proc2(const fs::path& dst, const std::function<void()>& beforeWriting) {
  bool written = false;
  {
    TMapping mapping(*this, *SXF1, *JWW1, ExpBlk, ExpBlkNum, ExpBlkIdx);
    written = mapping.Proc2(dst, beforeWriting);
    leftOut_.AddAll(mapping.leftOut);
  }
  writeError_ = JWW1->FileOutError;
  ReleaseDocument();
  return written;
}

void TForm1::ReleaseDocument() {
  if (leaveMemoryToExit_)
    for (std::shared_ptr<void>& list : JWW1->TakeEntityLists()) LeaveToExit(std::move(list));
  JwwDataFree(*JWW1);
}

}  // namespace tesmar
