#include "converter/converter_form.h"

#include <memory>

#include "converter/mapping.h"
#include "sxf/sxf_model.h"

namespace tesmar {

bool TForm1::Proc1(const fs::path& dst) { return WriteBuiltDocument(dst, BuildDocument(false)); }

bool TForm1::Proc2(const fs::path& dst) { return WriteBuiltDocument(dst, BuildDocument(true)); }

int32_t TForm1::BuildDocument(bool explodePartialDrawings) {
  TMapping mapping(*this, *SXF1, *JWW1, ExpBlk, ExpBlkNum, ExpBlkIdx);
  if (explodePartialDrawings)
    mapping.BuildDocument2();
  else
    mapping.BuildDocument1();
  const int32_t version = mapping.PrepareDocumentForWriting();
  leftOut_.AddAll(mapping.leftOut);
  return version;
}

bool TForm1::WriteBuiltDocument(const fs::path& dst, int32_t version) {
  // The mapping has ended, so nothing points into the model any more.
  ReleaseModelBeforeWriting();
  const bool written = JWW1->FileOut(dst, version);
  writeError_ = JWW1->FileOutError;
  ReleaseDocument();
  return written;
}

void TForm1::ReleaseModelBeforeWriting() {
  // After the mapping the model is read only for the names of the images that
  // Proc3 copies: they are taken now, and the model is freed before the
  // writing.
  imageCopies_ = ImageCopies(SXF1->srcfile, SXF1->dstfile);
  SXF1.reset();
}

void TForm1::ReleaseDocument() {
  JwwDataFree(*JWW1);
}

}  // namespace tesmar
