// Attribute tables of the SXF model (layers, colours, line types, widths,
// fonts) and the header records of the exchange file. A table's count is the
// size of its vector (LayerN is Layer.size() and so on).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tesmar {

inline constexpr int kMaxLayers = 256;
inline constexpr int kMaxColors = 256;
inline constexpr int kMaxLtypes = 32;
inline constexpr int kMaxWidths = 16;
inline constexpr int kMaxFonts = 1024;

inline constexpr int kPredefinedColors = 16;
inline constexpr int kPredefinedLtypes = 16;
inline constexpr int kPredefinedWidths = 10;
inline constexpr int kLtypePitchSlots = 10;

struct TSXFDataLayerField {
  std::u16string nam;
  int32_t dsp = 0;  // 1 shown, 0 hidden
};

struct TSXFDataColorField {
  std::u16string nam;
  int32_t val = 0;  // red + green * 256 + blue * 65536
  int32_t r = 0, g = 0, b = 0;
  bool ff = false;  // declared by the file
};

struct TSXFDataLtypeField {
  std::u16string nam;
  int32_t seg = 0;  // valid pitch values, 0 for a solid line
  std::array<double, kLtypePitchSlots> pit{};  // drawn, blank, drawn, ... in mm
  bool ff = false;
};

struct TSXFDataWidthField {
  double val = 0;  // mm
  bool ff = false;
};

// Code n of each table is entry n - 1.
struct TSXFDataTableField {
  std::vector<TSXFDataLayerField> Layer;
  std::vector<TSXFDataColorField> Color;
  std::vector<TSXFDataLtypeField> Ltype;
  std::vector<TSXFDataWidthField> Width;
  std::vector<std::u16string> Font;
};

// Header entities; stored in upper case, read by nobody but the dump.
struct TSXFHeaderInfoDescriptionField {
  std::vector<std::u16string> txt;  // description list (txtN is its size)
  std::u16string ver;               // implementation level
};

struct TSXFHeaderInfoFilenameField {
  std::u16string name;
  std::u16string date;
  std::vector<std::u16string> txt1;  // authors
  std::vector<std::u16string> txt2;  // organisations
  std::u16string api;                // preprocessor version
  std::u16string app;                // originating system
  std::u16string txt3;               // authorisation
};

struct TSXFHeaderInfoFileschemaField {
  std::vector<std::u16string> txt;
};

struct TSXFHeaderInfoField {
  TSXFHeaderInfoDescriptionField Dsc;
  TSXFHeaderInfoFilenameField Nam;
  TSXFHeaderInfoFileschemaField Scm;
};

}  // namespace tesmar
