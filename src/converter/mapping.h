// The SXF-to-JWW mapping: turns the SXF model of one drawing into the JWW
// document. Proc1 is the normal construction; its steps and the attribute
// rules are public so that the construction with exploded partial drawings can
// reuse them.
//
// The methods are spread over files by family: mapping_driver.cpp (Proc1 and
// the dispatch by entity type), mapping_document_setup.cpp (memo, sheet, layer,
// pen and line-type tables), mapping_block_defs.cpp (block definitions and the
// partial-drawing table), mapping_attributes.cpp (layer, pen and dash pattern
// rules), mapping_sub_builders.cpp (the four shared entity builders),
// mapping_geometry.cpp, mapping_curves.cpp and mapping_text.cpp (the features),
// and mapping_blocks.cpp (block placements and
// image references), mapping_annotations.cpp and mapping_hatches.cpp (the
// families that are converted later).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/left_out.h"
#include "common/settings_file.h"
#include "converter/entity_budget.h"
#include "converter/partial_drawing_table.h"
#include "jww/jww_data.h"
#include "sxf/hatch_work.h"
#include "sxf/sxf_model.h"

namespace tesmar {

// Layer, pen colour, pen style and pen width of a feature, already mapped.
struct TMappedPen {
  int32_t lg = 0;
  int32_t ly = 0;
  int32_t color = 0;
  int32_t style = 0;
  int32_t width = 0;
};

// Group, layer and flags of a block or image placement.
struct TPlacementLayer {
  int32_t lg = 0;
  int32_t ly = 0;
  int32_t flags = 0;
};

// A text's font, character size, angle and the two ends of its text line, as
// the JWW text and dimension entities take them.
struct TPlacedText {
  std::u16string font;
  double cw = 0.0, ch = 0.0, spc = 0.0, angle = 0.0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  bool IsFinite() const;
};

// The parameters of proc1_AddDataSubSunpo, by name: curve number cn, the pen
// of line and text, the line (x1, y1)-(x2, y2) with its flags, and the text
// box as proc1_AddDataSubText takes it: reference point bpt at (tx, ty),
// height txh, width txw, spacing spc, angle ang (degrees), font fon,
// direction dir, text type mojishu, flags textflags and the text str.
struct TSubSunpoArgs {
  int32_t cn = 0;
  TMappedPen pen;
  int32_t bpt = 0;
  int32_t lineflags = 0;
  int32_t textflags = 0;
  int32_t fon = 0;
  int32_t dir = 0;
  int32_t mojishu = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double tx = 0, ty = 0, txh = 0, txw = 0, spc = 0, ang = 0;
  const std::u16string& str;
};

class PlacementIndex;
class ImageFrameIndex;

// The mapping reads the model, never changes it, as it is when a method first
// needs it: the model must not change while a TMapping lives.
class TMapping {
 public:
  TMapping(const SettingsFields& settings, const TSXFmodel& sxf, TJwwData& jww,
           std::vector<TExpBlockField>& expBlk, int32_t& expBlkNum, int32_t& expBlkIdx);

  // Builds the document from the model, writes dst (version by cb2) and
  // returns whether the file was written. The caller empties the document.
  bool Proc1(const std::filesystem::path& dst);
  // The same with the partial drawings of the table exploded into the drawing
  // on layer groups of their own (setting ch4).
  bool Proc2(const std::filesystem::path& dst);
  // Packs the SXF layers that the drawing and each exploded partial drawing
  // use into the free layers of their ranges (the table's tlay).
  void proc2_ResetLayer();
  // Adds the features of definition sb as exploded partial drawing e.
  void proc2_AddData(int32_t e, int32_t sb);

  // --- Steps of the construction (also used with exploded partial drawings) ---
  void SetMemoAndSheetSize();
  void SetLayerGroups();
  void SetLayerNames();
  void SetPenColors();
  void SetUserLineTypes();
  // Fills the JWW block definitions in the order proc1_BlockDef created them,
  // the later ones on a second thread when there are many.
  void AddBlockContents();
  // The definitions AddBlockContents fills, as (SXF definition, JWW
  // definition) pairs in order, and whether it fills them on two threads.
  std::vector<std::pair<int32_t, int32_t>> DefinitionsToFill() const;
  bool FillsOnTwoThreads(const std::vector<std::pair<int32_t, int32_t>>& defs) const;
  // Numbers the blocks the drawing reaches and writes dst (version by cb2).
  bool WriteDocument(const std::filesystem::path& dst);
  // The constructions of Proc1 and Proc2 without the writing, and the step
  // before it (returns the version to write): the document can then go to any
  // sink, as the fuzzing entry points do.
  void BuildDocument1();
  void BuildDocument2();
  int32_t PrepareDocumentForWriting();

  // --- Driver ---
  void proc1_BlockDef();
  void proc1_AddData(int32_t sb, int32_t jb);
  // One entity of SXF block definition sb by the mapping of its type; figScaleY
  // is the fill scale (1.0 unless fills are spaced on paper).
  void MapEntity(int32_t jb, int32_t sb, const TSXFDataEntField& ent, double figScaleY);
  void proc1_GetFigScale(int32_t flg, int32_t sb, const std::u16string& name, double& sx,
                         double& sy) const;
  // A definition that becomes a JWW block definition: it has entities and is
  // neither the background colour nor an image.
  bool IsConvertedBlockDef(int32_t i) const;
  // Whether definition i is exploded as a partial drawing (entries 1..).
  bool IsExplodedBlockDef(int32_t i) const;

  // --- Attributes ---
  void GetLayNo(int32_t slay, int32_t& lg, int32_t& ly) const;
  int32_t GetBackColor() const;
  static int32_t GetLtypePattern(int32_t seg, std::span<const double> pit);
  int32_t GetPenWidth(int32_t wid) const;
  static int32_t GetPenColor(int32_t col) { return 100 + col; }
  static int32_t GetPenStyle(int32_t ltp) { return 30 + ltp; }
  TMappedPen GetPen(int32_t lay, int32_t col, int32_t ltp, int32_t wid) const;
  // True when the sheet features go to layer F of group F (cb3 1); any other
  // cb3 counts as 0.
  bool SheetOnLastLayer() const { return set_.cb3 == 1; }

  // --- Shared builders (angles in degrees) ---
  void proc1_AddDataSubLine(int32_t jb, int32_t cn, int32_t lg, int32_t ly, int32_t color,
                            int32_t style, int32_t width, int32_t flags, double x1, double y1,
                            double x2, double y2);
  void proc1_AddDataSubTen(int32_t jb, int32_t cn, int32_t lg, int32_t ly, int32_t color,
                           int32_t code, int32_t width, int32_t flags, double x, double y,
                           double angle, double scale);
  void proc1_AddDataSubArc(int32_t jb, int32_t cn, int32_t lg, int32_t ly, int32_t color,
                           int32_t style, int32_t width, int32_t flags, int32_t dir, double x,
                           double y, double r1, double r2, double sa, double ea, double tilt);
  void proc1_AddDataSubText(int32_t jb, int32_t cn, int32_t lg, int32_t ly, int32_t color,
                            int32_t bpt, int32_t width, int32_t flags, int32_t fon, int32_t dir,
                            int32_t mojishu, double x, double y, double h, double w, double spc,
                            double ang, const std::u16string& str);
  static void GetMojiSize(int32_t dir, const std::u16string& str, double w, double h, double spc,
                          double& cw, double& ch);

  // Partial-drawing transform, active only for top-level features while an
  // exploded partial drawing is converted.
  bool PartialTransformActive(int32_t jb) const;
  void PartialTransformPoint(double& x, double& y) const;
  double PartialScale() const;
  double PartialAngle(double a) const;  // a plus the placement angle, in [0, 360)
  void SheetShift(double& x, double& y) const;

  // --- Geometric features ---
  void proc1_AddDataTen(int32_t jb, const TSXFDataTenField& rec);
  void proc1_AddDataLine(int32_t jb, const TSXFDataLineField& rec);
  void proc1_AddDataPolyline(int32_t jb, const TSXFDataPolylineField& rec);
  void proc1_AddDataCircle(int32_t jb, const TSXFDataCircleField& rec);
  void proc1_AddDataArc(int32_t jb, const TSXFDataArcField& rec);
  void proc1_AddDataEllipse(int32_t jb, const TSXFDataEllipseField& rec);
  void proc1_AddDataEllipseArc(int32_t jb, const TSXFDataElliArcField& rec);
  void proc1_AddDataText(int32_t jb, const TSXFDataTextField& rec);
  void proc1_AddDataSpline(int32_t jb, const TSXFDataSplineField& rec);
  void proc1_AddDataClothoid(int32_t jb, const TSXFDataClothoidField& rec);

  // Members of a composite curve, with the curve's attributes.
  void proc1_AddDataPolylineC(int32_t jb, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                              const TSXFDataPolylineField& rec);
  void proc1_AddDataArcC(int32_t jb, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                         const TSXFDataArcField& rec);
  void proc1_AddDataEllipseArcC(int32_t jb, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                                const TSXFDataElliArcField& rec);
  void proc1_AddDataSplineC(int32_t jb, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                            const TSXFDataSplineField& rec);
  void proc1_AddDataClothoidC(int32_t jb, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                              const TSXFDataClothoidField& rec);
  void proc1_AddDataCurve(int32_t sc, int32_t jb, int32_t lay);

  // --- Later families (annotations and hatches) ---
  void proc1_AddDataDimLinear(int32_t jb, const TSXFDataDimLinearField& rec);
  void proc1_AddDataDimCurve(int32_t jb, const TSXFDataDimCurveField& rec);
  void proc1_AddDataDimAngle(int32_t jb, const TSXFDataDimCurveField& rec);
  void proc1_AddDataDimRadius(int32_t jb, const TSXFDataDimRadiusField& rec);
  void proc1_AddDataDimDiameter(int32_t jb, const TSXFDataDimDiameterField& rec);
  void proc1_AddDataLeader(int32_t jb, const TSXFDataLeaderField& rec);
  void proc1_AddDataBalloon(int32_t jb, const TSXFDataBalloonField& rec);
  // One JWW dimension entity: the line (x1, y1)-(x2, y2) and its text.
  void proc1_AddDataSubSunpo(int32_t jb, const TSubSunpoArgs& a);
  void proc1_GetHatch1distance(int32_t sb);
  void proc1_AddDataHatch1(int32_t jb, int32_t en, const TSXFDataHatch1Field& rec, double scale);
  void proc1_AddDataHatch2(int32_t jb, const TSXFDataHatch2Field& rec);
  // Hatch helpers (mapping_hatches.cpp).
  double FillHeightDivision() const;  // height of polygon 0's box / HatSepNum
  void DrawHatchBoundaries(int32_t jb, int32_t lay, int32_t oid, const std::vector<int32_t>& iid,
                           std::size_t inner);
  void MakeHatchPolygons(int32_t oid, const std::vector<int32_t>& iid, std::size_t inner);
  // ExplodeHatchMakeBorder of the model, with the flattened points of the
  // last few curves kept: the fills and hatchings of one area follow each
  // other and flatten the same curves again (an arc costs a sine and a
  // cosine per degree).
  void MakeHatchBorder(int idx, int32_t sc);
  void AddHatchSegments(int32_t jb, const TMappedPen& pen);

  // --- Block placements and images ---
  void proc1_AddDataBlock(int32_t jb, const TSXFDataBlockField& rec);
  void proc1_AddDataImage(int32_t jb, const TSXFDataBlockField& rec);
  // The first four corners of the frame of the image definition named `name`
  // (any letter case), as stored; false, leaving the outputs, when there is none.
  bool GetImagePoint(const std::u16string& name, int32_t& lay, double& x0, double& y0, double& x1,
                     double& y1, double& x2, double& y2, double& x3, double& y3) const;
  // Layer code 0 goes to 0/0 or F/F with flags 16; any other through GetLayNo.
  TPlacementLayer GetPlacementLayer(int32_t lay) const;
  // "^@BM" name, width, height, ",0,0,1," angle: the text JWW reads as an image.
  static std::u16string ImageReferenceText(const std::u16string& file, double width,
                                           double height, double angle);

  // --- Working fields ---
  int32_t CrvNo1 = 1;     // next curve number of polylines, splines and clothoids
  int32_t CrvNo2 = -1;    // next (negative) curve number of annotation groups
  double Hatch1ds = 1.0;  // fill spacing in force
  struct CurvePoints {
    int32_t sc = -1;
    std::vector<T2DPoint> points;
  };
  std::array<CurvePoints, 4> recentCurves_;
  std::size_t nextRecentCurve_ = 0;
  // Definitions with fewer features than this in all are filled on one thread.
  static constexpr std::size_t kMinFeaturesForTwoThreads = 20000;
  std::size_t minFeaturesForTwoThreads = kMinFeaturesForTwoThreads;  // tests lower it

  // What this mapping left out of the drawing (the run reports it).
  LeftOut leftOut;
  // A placement of no JWW block: of an exploded partial drawing, or left out.
  void CountPlacementLeftOut(const std::u16string& name);
  // The values are all finite; counts a piece of geometry dropped when not.
  bool Finite(std::initializer_list<double> values);
  bool Finite(const TPlacedText& text);
  // Counts a hatch pattern that could not be swept.
  void CountSweep(HatchSweepOutcome outcome);

 private:
  // --- Partial-drawing explosion ---
  struct LayerPlacing;
  // The SXF layer code by which an element is placed, 0 when it has none.
  int32_t ElementLayer(const TSXFDataBlockDefField& def, const TSXFDataEntField& ent) const;
  void PlaceLayer(int32_t n, LayerPlacing& run);
  void PlaceLayersOf(int32_t sb, LayerPlacing& run);
  void PlaceLayersOfLayerlessPlacements(LayerPlacing& run);
  std::unordered_map<std::u16string, int32_t> FirstDefinitionByUpperName() const;
  void NamePartialDrawingGroups(const TExpBlockField& entry);
  void ResetLayersForPartialDrawings();

  // A text box (reference point bpt at (x, y), height h, width w) laid out as
  // the JWW text wants it, in the coordinates of the box.
  TPlacedText PlaceText(int32_t fon, int32_t dir, int32_t bpt, double x, double y, double h,
                        double w, double spc, double ang, const std::u16string& str) const;
  // The partial-drawing transform (when one applies) and the sheet shift of a
  // top-level text.
  void TransformTopLevelText(TPlacedText& t) const;
  // Pieces of a polyline or a flattened curve, joined as lines on one pen.
  void AddPolylinePieces(int32_t jb, int32_t cn, const TMappedPen& pen, std::span<const double> xs,
                         std::span<const double> ys);
  void AddPolyline(int32_t jb, const TMappedPen& pen, const TSXFDataPolylineField& rec);
  void AddSpline(int32_t jb, const TMappedPen& pen, const TSXFDataSplineField& rec);
  void AddClothoid(int32_t jb, const TMappedPen& pen, const TSXFDataClothoidField& rec);
  // The entities in the order list of definition jb (the drawing's for kTopLevel).
  std::size_t EntitiesIn(int32_t jb) const;
  // Counts entities made against the budget; ChargeAll charges what is left.
  void ChargeEntities(std::size_t made);
  void ChargeAll();
  int32_t TakeCurveNumber(bool enabled) const { return enabled ? CrvNo1 : 0; }
  void AddPartialDrawings();
  void SetPartialDrawingRanges();
  // With explosion on, the partial drawings that stay blocks count as left out.
  void CountPartialDrawingsLeftAsBlocks();
  const TExpBlockField* PartialEntry() const;
  const PlacementIndex& Placements() const;
  const ImageFrameIndex& ImageFrames() const;
  int32_t MainDrawingIndex() const { return static_cast<int32_t>(sxf_.EntBlkDef.size()) - 1; }
  // Fills the definitions on this thread and a second one (mapping_block_contents.cpp).
  void FillFromBothEnds(const std::vector<std::pair<int32_t, int32_t>>& defs);
  // Moves the curve numbers of each definition, which started afresh, on by
  // what the definitions before it used (used[k]: counted up, counted down),
  // from (next1, next2) on; CrvNo1 and CrvNo2 are then the numbers after all.
  void ContinueCurveNumbersOf(const std::vector<std::pair<int32_t, int32_t>>& defs,
                              const std::vector<std::pair<int32_t, int32_t>>& used,
                              int32_t next1, int32_t next2);

  const SettingsFields& set_;
  const TSXFmodel& sxf_;
  TJwwData& jww_;
  std::vector<TExpBlockField>& ExpBlk;
  int32_t& ExpBlkNum;
  int32_t& ExpBlkIdx;
  // Built on first use by proc1_GetFigScale.
  mutable std::shared_ptr<const PlacementIndex> placements_;
  // Built on first use by GetImagePoint.
  mutable std::shared_ptr<const ImageFrameIndex> imageFrames_;
  // Working storage of the hatch explosion, this mapping's own (a mapping
  // beside this one has its own).
  THatchWork hatchWork_;
  // Placements of partial drawings drawn in place (CountPlacementLeftOut).
  std::atomic<uint64_t> explodedPlacements_{0};
  // The conversion's budget, shared with a mapping beside this one, and the
  // entities this mapping made but has not charged yet (charged in batches,
  // so that the threads rarely meet at it).
  std::shared_ptr<EntityBudget> budget_ = std::make_shared<EntityBudget>();
  std::int64_t uncharged_ = 0;
};

}  // namespace tesmar
