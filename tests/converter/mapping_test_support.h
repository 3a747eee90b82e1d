// A small SXF model built in memory, a JWW document with its defaults, and the
// mapping between them, for the mapping tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "converter/mapping.h"
#include "converter/partial_drawing_table.h"
#include "jww/jww_data.h"
#include "sxf/sxf_model.h"

namespace tesmar::testing {

inline constexpr double kRad = 3.14159265358979323846 / 180.0;

class MappingTest : public ::testing::Test {
 protected:
  MappingTest() {
    jww.DataDefaultSet();
    sxf.PaperX = 420;
    sxf.PaperY = 297;
  }

  // The mapping on the current settings (the settings are read by reference).
  TMapping& Map() {
    if (!mapping_)
      mapping_ = std::make_unique<TMapping>(settings, sxf, jww, expBlk, expBlkNum, expBlkIdx);
    return *mapping_;
  }
  // For a test that changes the model after the mapping has read it.
  void ResetMapping() { mapping_.reset(); }

  // Appends an SXF block definition and returns its index.
  int AddBlockDef(const std::u16string& name, int32_t flg) {
    TSXFDataBlockDefField def;
    def.nam = name;
    def.flg = flg;
    sxf.EntBlkDef.push_back(std::move(def));
    return static_cast<int>(sxf.EntBlkDef.size()) - 1;
  }

  // Appends a record to list `list` of definition `def` and to its entity order.
  template <class Record>
  void Add(int def, std::vector<Record> TSXFDataBlockDefField::*list, int32_t etp,
           const Record& rec) {
    TSXFDataBlockDefField& d = sxf.EntBlkDef[def];
    (d.*list).push_back(rec);
    d.eNo.push_back({etp, static_cast<int32_t>((d.*list).size()) - 1});
  }

  // Makes partial drawing 1 of the table, placed at (px, py), turned by ang
  // degrees and scaled by scl, with all its layers on lay, the one converted
  // (idx 1) or not (idx 0).
  void SetPartialDrawing(bool ch4, int32_t idx, double px, double py, double ang, double scl,
                         int32_t lay) {
    settings.ch4 = ch4;
    expBlk.assign(kMaxExpBlocks, TExpBlockField{});
    expBlkNum = 2;
    expBlk[1].px = px;
    expBlk[1].py = py;
    expBlk[1].ang = ang;
    expBlk[1].scl = scl;
    expBlk[1].tlay.fill(lay);
    expBlk[1].lay2 = lay;
    expBlkIdx = idx;
  }

  void AddLayers(std::initializer_list<std::u16string> names) {
    for (const auto& n : names) sxf.DataTable.Layer.push_back({n, 1});
  }

  SettingsFields settings;
  TSXFmodel sxf;
  TJwwData jww;
  std::vector<TExpBlockField> expBlk;
  int32_t expBlkNum = 0;
  int32_t expBlkIdx = 0;

 private:
  std::unique_ptr<TMapping> mapping_;
};

inline TSXFDataLineField Line(double x1, double y1, double x2, double y2) {
  TSXFDataLineField r;
  r.lay = 1;
  r.col = 1;
  r.ltp = 1;
  r.wid = 1;
  r.px1 = x1;
  r.py1 = y1;
  r.px2 = x2;
  r.py2 = y2;
  return r;
}

inline TSXFDataPolylineField Polyline(std::vector<double> xs, std::vector<double> ys) {
  TSXFDataPolylineField r;
  r.lay = r.col = r.ltp = r.wid = 1;
  r.num = static_cast<int32_t>(xs.size());
  r.px = std::move(xs);
  r.py = std::move(ys);
  return r;
}

inline TSXFDataArcField Arc(double san, double ean, int32_t dir) {
  TSXFDataArcField r;
  r.lay = r.col = r.ltp = r.wid = 1;
  r.px = 10;
  r.py = 20;
  r.rad = 5;
  r.dir = dir;
  r.san = san;
  r.ean = ean;
  return r;
}

inline TSXFDataTextField Text(std::u16string str, int32_t bpt, int32_t dir) {
  TSXFDataTextField r;
  r.lay = 1;
  r.col = 1;
  r.fon = 1;
  r.str = std::move(str);
  r.txh = 4;
  r.txw = 10;
  r.bpt = bpt;
  r.dir = dir;
  return r;
}

inline TSXFDataSplineField Spline(std::vector<double> xs, std::vector<double> ys) {
  TSXFDataSplineField r;
  r.lay = r.col = r.ltp = r.wid = 1;
  r.num = static_cast<int32_t>(xs.size());
  r.px = std::move(xs);
  r.py = std::move(ys);
  return r;
}

inline TSXFDataClothoidField Clothoid(double par) {
  TSXFDataClothoidField r;
  r.lay = r.col = r.ltp = r.wid = 1;
  r.par = par;
  r.sln = 0;
  r.eln = 100;
  return r;
}

}  // namespace tesmar::testing
