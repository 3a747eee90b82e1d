// Lifetime and reset of the SXF model, and the run's one model SXF1.
#include "sxf/sxf_model.h"

#include <utility>

namespace tesmar {

std::unique_ptr<TSXFmodel> SXF1;

void SXFmodelCreate() {
  SXF1.reset();
  SXF1 = std::make_unique<TSXFmodel>();
}

void SXFmodelFree() { SXF1.reset(); }

TSXFmodel::TSXFmodel() { DataInit(/*flag=*/true); }

TSXFmodel::~TSXFmodel() { DataInit(/*flag=*/false); }

namespace {

// Empties a vector and gives its memory back.
template <class T>
void Release(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

}  // namespace

void TSXFmodel::DataInit(bool flag) {
  buffer.clear();
  buffer.shrink_to_fit();
  CRcode.clear();
  CRcodeB.clear();
  FSize = 0;
  HeaderInfoStart = HeaderInfoEnd = DataStart = DataEnd = -1;
  HeaderInfo = TSXFHeaderInfoField{};
  DataTable = TSXFDataTableField{};
  Release(EntBlkDef);
  Release(EntCrvDef);
  PaperName.clear();
  PaperType = kPaperA0;
  PaperDir = 1;
  PaperX = PaperY = 0;
  PaperFlag = false;
  FirstClosure = Closure::kNone;
  Release(GeneratedNames);
  if (!flag) return;
  DataTable.Layer.reserve(kMaxLayers);
  DataTable.Color.reserve(kMaxColors);
  DataTable.Ltype.reserve(kMaxLtypes);
  DataTable.Width.reserve(kMaxWidths);
  DataInitColor();
  DataInitLtype();
  DataInitWidth();
}

void TSXFmodel::Data1BlockFree(int bn) {
  if (bn < 0 || bn >= static_cast<int>(EntBlkDef.size())) return;
  TSXFDataBlockDefField& block = EntBlkDef[bn];
  TSXFDataBlockDefField emptied;
  emptied.nam = std::move(block.nam);
  emptied.flg = block.flg;
  block = std::move(emptied);
}

}  // namespace tesmar
