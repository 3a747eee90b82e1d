// Controls placed at rectangles in 96-DPI pixels and scaled to the monitor's
// DPI, with the window's fonts; and the plain panel class that holds groups
// of controls (a page of the tab control, the pick panel) and scrolls when it
// is smaller than its content.
#pragma once

#include <windows.h>

#include <array>
#include <vector>

namespace tesmar::launcher_windows {

enum class FontKind { Normal, Small, Link, Count };

inline constexpr wchar_t kPanelClass[] = L"TesmarPanel";

class ControlLayout {
 public:
  ControlLayout() = default;
  ~ControlLayout();
  ControlLayout(const ControlLayout&) = delete;
  ControlLayout& operator=(const ControlLayout&) = delete;

  void SetDpi(UINT dpi);
  UINT Dpi() const { return dpi_; }
  int Scale(int designPixels) const { return MulDiv(designPixels, static_cast<int>(dpi_), 96); }

  // A child control at a rectangle in 96-DPI pixels of its parent's client
  // area. A width of 0 fits the text (a label); a height of 0 fits one line.
  HWND Add(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, RECT design,
           FontKind font = FontKind::Normal, DWORD exStyle = 0);
  // Moves a control to another design rectangle (the parts that fill the window).
  void Move(HWND control, RECT design);
  // Sizes, places and sets the fonts of every control for the current DPI.
  void Apply();
  HFONT Font(FontKind kind) const { return fonts_[static_cast<int>(kind)]; }

 private:
  struct Placed {
    HWND hwnd;
    RECT design;  // left, top, width, height
    FontKind font;
  };
  void MakeFonts();
  void DeleteFonts();
  SIZE FitText(const Placed& placed) const;

  std::vector<Placed> controls_;
  std::array<HFONT, static_cast<int>(FontKind::Count)> fonts_{};
  UINT dpi_ = 96;
};

// Registers kPanelClass once. A panel passes its children's notifications on
// to the top-level window and scrolls when its content (SetPanelContent, in
// device pixels) does not fit.
bool RegisterPanelClass(HINSTANCE instance);
void SetPanelContent(HWND panel, SIZE content);

}  // namespace tesmar::launcher_windows
