// The SXF model: one SFC drawing in memory, as the reader builds it and the
// mapping, the curve flattening and the hatch explosion read it.
//
// Counts of lists are the sizes of their vectors: bufferN is buffer.size(),
// CRcodeN is CRcode.size(), LayerN is DataTable.Layer.size(), EntBlkDefN is
// EntBlkDef.size(), EntCrvDefN is EntCrvDef.size().
//
// The model is data: it holds no open file (the reading opens and closes the
// file within LoadSFC_ReadFile) and no working storage of its readers (the
// hatch explosion works in a THatchWork of its own, hatch_work.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/left_out.h"
#include "sxf/sfc_input_file.h"
#include "sxf/sxf_line_buffer.h"
#include "sxf/sxf_records.h"
#include "sxf/sxf_tables.h"

namespace tesmar {

// Encoding codes of LoadSFC.
inline constexpr int kSfcShiftJis = 0;
inline constexpr int kSfcUtf8 = 1;  // any value but 0

// Sheet size codes.
inline constexpr int32_t kPaperA0 = 0;
inline constexpr int32_t kPaperA4 = 4;
inline constexpr int32_t kPaperFree = 9;

class TSXFmodel {
 public:
  TSXFmodel();   // DataInit(true)
  ~TSXFmodel();  // DataInit(false)
  TSXFmodel(const TSXFmodel&) = delete;
  TSXFmodel& operator=(const TSXFmodel&) = delete;

  // --- model state -------------------------------------------------------
  std::filesystem::path srcfile;
  std::filesystem::path dstfile;  // stored only
  TSXFLineBuffer buffer;          // decoded, cleaned lines
  std::u16string CRcode;          // detected line terminator
  int64_t FSize = 0;              // file size in bytes
  std::string ReadError;          // why the file could not be read, for the user
  std::string CRcodeB;            // CRcode as file bytes
  bool IsoHeader = false;         // an "ISO-10303-21;" line before the header's end
  int32_t HeaderInfoStart = -1;   // line of "HEADER;"
  int32_t HeaderInfoEnd = -1;     // line of the header's "ENDSEC;"
  TSXFHeaderInfoField HeaderInfo;
  int32_t DataStart = -1;  // line of "DATA;"
  int32_t DataEnd = -1;    // line of the data section's "ENDSEC;"
  TSXFDataTableField DataTable;
  // Block definitions; the last one is open while reading and is the drawing
  // sheet afterwards.
  std::vector<TSXFDataBlockDefField> EntBlkDef;
  std::vector<TSXFDataCurveDefField> EntCrvDef;  // composite curves
  std::u16string PaperName;
  int32_t PaperType = kPaperA0;  // 0..4 A0..A4, 9 free size
  int32_t PaperDir = 1;          // 1 landscape, 0 portrait
  double PaperX = 0;             // sheet width, mm
  double PaperY = 0;             // sheet height, mm
  bool PaperFlag = false;        // the drawing-sheet feature has been read
  // What joining a separately read part of the data section to the part
  // before it needs (sfc_data_parts.h): the first feature that closed the
  // open block definition, and the definitions named "FIG_n" for want of a
  // name (n counts the definitions, so it changes with the part's place).
  enum class Closure { kNone, kCurve, kBlock, kSheet };
  Closure FirstClosure = Closure::kNone;
  std::vector<int32_t> GeneratedNames;
  // What the reading passed over or dropped, for the converter's report, and
  // how many statements of the data section named a feature.
  LeftOut leftOut;
  uint64_t FeatureStatements = 0;

  // --- initialisation ----------------------------------------------------
  // Releases everything; with the flag set, installs the predefined tables.
  void DataInit(bool flag);
  // Empties block definition bn, keeping its name and kind.
  void Data1BlockFree(int bn);
  void DataInitColor();
  void DataInitLtype();
  void DataInitWidth();

  // --- reading -----------------------------------------------------------
  // encoding 0 Shift-JIS, anything else UTF-8. False only when src cannot be read.
  bool LoadSFC(const std::filesystem::path& src, const std::filesystem::path& dst, int encoding);
  bool LoadSFC_ReadFile(const std::filesystem::path& src, int code);
  // False on a read error (errno set).
  bool LoadSFC_GetCRcode(const SfcInputFile& st);
  void LoadSFC_SetHeaderInfo();
  void LoadSFC_SetData();
  // One statement of the first (tables) and second (entities) pass; s is the
  // text after "=".
  void LoadSFC_SetDataSub1(int id, std::u16string_view s);
  void LoadSFC_SetDataSub2(int id, std::u16string_view s);

  // Handlers: k is the position of the first "(" in s.
  void LoadSFC_SetDataSubLayer(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataSubColor1(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataSubColor2(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataSubLtype1(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataSubLtype2(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataSubWidth(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataSubFont(int id, int k, std::u16string_view s);

  void LoadSFC_SetDataTen(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataLine(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataPolyline(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataCircle(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataArc(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataEllipse(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataElliArc(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataText(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataSpline(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataClothoid(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataBlock(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataSymbol(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataDimLinear(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataDimCurve(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataDimAngle(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataDimRadius(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataDimDiameter(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataLeader(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataBalloon(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataHatch0(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataHatch1(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataHatch2(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataHatch3(int id, int k, std::u16string_view s);

  void LoadSFC_SetDataCurveDef(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataBlockDef(int id, int k, std::u16string_view s);
  void LoadSFC_SetDataSheet(int id, int k, std::u16string_view s);

  // Adders: repair the record as read, drop it when it cannot be drawn,
  // otherwise append it to block definition bn and to its entity order.
  void AddDataTen(int bn, TSXFDataTenField rec);
  void AddDataLine(int bn, TSXFDataLineField rec);
  void AddDataPolyline(int bn, TSXFDataPolylineField rec);
  void AddDataCircle(int bn, TSXFDataCircleField rec);
  void AddDataArc(int bn, TSXFDataArcField rec);
  void AddDataEllipse(int bn, TSXFDataEllipseField rec);
  void AddDataElliArc(int bn, TSXFDataElliArcField rec);
  void AddDataText(int bn, TSXFDataTextField rec);
  void AddDataSpline(int bn, TSXFDataSplineField rec);
  void AddDataClothoid(int bn, TSXFDataClothoidField rec);
  void AddDataBlock(int bn, TSXFDataBlockField rec);
  void AddDataSymbol(int bn, TSXFDataSymbolField rec);
  void AddDataDimLinear(int bn, TSXFDataDimLinearField rec);
  void AddDataDimCurve(int bn, TSXFDataDimCurveField rec);
  void AddDataDimAngle(int bn, TSXFDataDimCurveField rec);
  void AddDataDimRadius(int bn, TSXFDataDimRadiusField rec);
  void AddDataDimDiameter(int bn, TSXFDataDimDiameterField rec);
  void AddDataLeader(int bn, TSXFDataLeaderField rec);
  void AddDataBalloon(int bn, TSXFDataBalloonField rec);
  void AddDataHatch0(int bn, TSXFDataHatch0Field rec);
  void AddDataHatch1(int bn, TSXFDataHatch1Field rec);
  void AddDataHatch2(int bn, TSXFDataHatch2Field rec);
  void AddDataHatch3(int bn, TSXFDataHatch3Field rec);

  // Appends (etp, eno) to the entity order of the open block definition.
  bool AddDataENo(int etp, int eno);
  // Counts a feature dropped for want of extent (its adder's drop rule).
  void DropDegenerate();

  // --- hatch explosion (hatch_explode.cpp, hatch_work.h) -----------------
  // The points of composite curve sc (0-based) flattened, its members' in
  // order: the boundary a THatchWork takes in.
  std::vector<T2DPoint> ExplodeHatchCurvePoints(int sc, int splSep, int cloSep) const;
};

// The one model of a conversion run.
extern std::unique_ptr<TSXFmodel> SXF1;

// Replaces any model in SXF1 by a new one holding the predefined tables.
void SXFmodelCreate();
// Frees the model in SXF1 and leaves SXF1 empty.
void SXFmodelFree();

}  // namespace tesmar
