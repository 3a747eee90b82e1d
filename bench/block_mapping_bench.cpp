// Mapping block placements: a drawing of many definitions, each placed twice
// in the drawing and once inside a later definition, mapped, cycle-checked and
// numbered by the block tree, against the same number of plain line features
// mapped in the same run. The ratio of the two is the cost of a placement
// over the cheapest feature.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/conversions.h"
#include "converter/mapping.h"
#include "jww/jww_data.h"
#include "sxf/sxf_model.h"

namespace tesmar {
namespace {

constexpr int kDefinitions = 20'000;
constexpr int kLinesPerDefinition = 4;

TSXFDataLineField Line(double x) {
  TSXFDataLineField r;
  r.lay = r.col = r.ltp = r.wid = 1;
  r.px1 = x;
  r.px2 = x + 1;
  r.py2 = 1;
  return r;
}

TSXFDataBlockField Placement(int definition, double x) {
  TSXFDataBlockField p;
  p.lay = 1;
  p.nam = u"PART" + IntToText(definition);
  p.px = x;
  p.scx = p.scy = 0.5;
  p.ang = 30;
  return p;
}

template <class Record>
void Add(TSXFDataBlockDefField& def, std::vector<Record> TSXFDataBlockDefField::*list,
         int32_t etp, const Record& rec) {
  (def.*list).push_back(rec);
  def.eNo.push_back({etp, static_cast<int32_t>((def.*list).size()) - 1});
}

// Definition i holds a few lines and places definition i / 2 (a tree of
// logarithmic depth); the drawing places every definition twice. With
// `placements` false the drawing holds as many lines instead.
void BuildModel(TSXFmodel& sxf, bool placements) {
  sxf.PaperX = 420;
  sxf.PaperY = 297;
  sxf.DataTable.Layer.push_back({u"L", 1});
  for (int i = 0; i < kDefinitions; ++i) {
    TSXFDataBlockDefField def;
    def.nam = u"PART" + IntToText(i);
    def.flg = 3;
    for (int k = 0; k < kLinesPerDefinition; ++k) Add(def, &TSXFDataBlockDefField::eLin, kEtpLine, Line(k));
    if (i > 0) Add(def, &TSXFDataBlockDefField::eBlk, kEtpBlock, Placement(i / 2, 5));
    sxf.EntBlkDef.push_back(std::move(def));
  }
  TSXFDataBlockDefField drawing;
  for (int i = 0; i < 2 * kDefinitions; ++i) {
    if (placements)
      Add(drawing, &TSXFDataBlockDefField::eBlk, kEtpBlock, Placement(i / 2, i));
    else
      Add(drawing, &TSXFDataBlockDefField::eLin, kEtpLine, Line(i));
  }
  sxf.EntBlkDef.push_back(std::move(drawing));
}

void MapDrawing(benchmark::State& state, bool placements) {
  TSXFmodel sxf;
  BuildModel(sxf, placements);
  SettingsFields settings;
  std::vector<TExpBlockField> expBlk;
  int32_t expBlkNum = 0, expBlkIdx = 0;
  for (auto _ : state) {
    TJwwData jww;
    jww.DataDefaultSet();
    TMapping mapping(settings, sxf, jww, expBlk, expBlkNum, expBlkIdx);
    mapping.proc1_BlockDef();
    mapping.AddBlockContents();
    mapping.proc1_AddData(static_cast<int32_t>(sxf.EntBlkDef.size()) - 1, -1);
    jww.BreakBlockCycles();
    jww.MakeBlockTree();
    benchmark::DoNotOptimize(jww.EntBlockNum);
  }
  state.SetItemsProcessed(state.iterations() * 2 * kDefinitions);
}

void BM_MapPlacements(benchmark::State& state) { MapDrawing(state, true); }
void BM_MapLinesInstead(benchmark::State& state) { MapDrawing(state, false); }

BENCHMARK(BM_MapPlacements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapLinesInstead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tesmar

BENCHMARK_MAIN();
