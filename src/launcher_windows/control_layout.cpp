#include "launcher_windows/control_layout.h"

#include <algorithm>
#include <string>

namespace tesmar::launcher_windows {

namespace {

// The window's font, then the system's message font where it is missing.
constexpr wchar_t kWindowFontFace[] = L"ＭＳ ゴシック";
constexpr int kNormalPixels = 13;
constexpr int kSmallPixels = 12;

SCROLLINFO ScrollInfo(UINT mask) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = mask;
  return info;
}

int CALLBACK FontFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FontInstalled(const wchar_t* face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &wanted, FontFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

LOGFONTW BaseFont() {
  LOGFONTW font{};
  if (FontInstalled(kWindowFontFace)) {
    wcsncpy(font.lfFaceName, kWindowFontFace, LF_FACESIZE - 1);
    font.lfCharSet = SHIFTJIS_CHARSET;
    return font;
  }
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    font = metrics.lfMessageFont;
  font.lfCharSet = DEFAULT_CHARSET;
  return font;
}

// The panel's scroll position in one direction, moved by a scroll message.
int ScrolledTo(HWND panel, int bar, WPARAM request, int line) {
  SCROLLINFO info = ScrollInfo(SIF_ALL);
  GetScrollInfo(panel, bar, &info);
  int pos = info.nPos;
  switch (LOWORD(request)) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = info.nTrackPos; break;
    case SB_TOP: pos = info.nMin; break;
    case SB_BOTTOM: pos = info.nMax; break;
    default: break;
  }
  const int last = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
  return std::clamp(pos, 0, last);
}

void ScrollPanel(HWND panel, int bar, int pos) {
  const int old = GetScrollPos(panel, bar);
  if (pos == old) return;
  SetScrollPos(panel, bar, pos, TRUE);
  const int dx = bar == SB_HORZ ? old - pos : 0;
  const int dy = bar == SB_VERT ? old - pos : 0;
  ScrollWindowEx(panel, dx, dy, nullptr, nullptr, nullptr, nullptr,
                 SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

constexpr wchar_t kContentWidth[] = L"TesmarContentWidth";
constexpr wchar_t kContentHeight[] = L"TesmarContentHeight";

// The scroll ranges for the panel's size: a bar only where the content is larger.
void UpdateScrollBars(HWND panel) {
  RECT client;
  GetClientRect(panel, &client);
  const int contentSize[2] = {static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(panel, kContentWidth))),
                              static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(panel, kContentHeight)))};
  const int bars[2] = {SB_HORZ, SB_VERT};
  const int page[2] = {client.right, client.bottom};
  for (int i = 0; i < 2; ++i) {
    SCROLLINFO info = ScrollInfo(SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL);
    info.nMin = 0;
    info.nMax = contentSize[i] > page[i] ? contentSize[i] - 1 : 0;
    info.nPage = static_cast<UINT>(std::max(page[i], 0));
    SetScrollInfo(panel, bars[i], &info, TRUE);
    ShowScrollBar(panel, bars[i], contentSize[i] > page[i]);
    ScrollPanel(panel, bars[i], std::min(GetScrollPos(panel, bars[i]),
                                         std::max(0, contentSize[i] - page[i])));
  }
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_DRAWITEM:
      return SendMessageW(GetAncestor(panel, GA_ROOT), message, wParam, lParam);
    case WM_SIZE:
      UpdateScrollBars(panel);
      return 0;
    case WM_VSCROLL:
      ScrollPanel(panel, SB_VERT, ScrolledTo(panel, SB_VERT, wParam, 16));
      return 0;
    case WM_HSCROLL:
      ScrollPanel(panel, SB_HORZ, ScrolledTo(panel, SB_HORZ, wParam, 16));
      return 0;
    case WM_MOUSEWHEEL: {
      SCROLLINFO info = ScrollInfo(SIF_ALL);
      GetScrollInfo(panel, SB_VERT, &info);
      const int last = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
      const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      ScrollPanel(panel, SB_VERT, std::clamp(info.nPos - notches * 48, 0, last));
      return 0;
    }
    case WM_DESTROY:
      RemovePropW(panel, kContentWidth);
      RemovePropW(panel, kContentHeight);
      break;
    default:
      break;
  }
  return DefWindowProcW(panel, message, wParam, lParam);
}

}  // namespace

ControlLayout::~ControlLayout() { DeleteFonts(); }

void ControlLayout::SetDpi(UINT dpi) {
  dpi_ = dpi == 0 ? 96 : dpi;
  DeleteFonts();
  MakeFonts();
}

void ControlLayout::MakeFonts() {
  LOGFONTW font = BaseFont();
  font.lfHeight = -Scale(kNormalPixels);
  font.lfQuality = CLEARTYPE_QUALITY;
  fonts_[static_cast<int>(FontKind::Normal)] = CreateFontIndirectW(&font);
  LOGFONTW link = font;
  link.lfUnderline = TRUE;
  fonts_[static_cast<int>(FontKind::Link)] = CreateFontIndirectW(&link);
  LOGFONTW small = font;
  small.lfHeight = -Scale(kSmallPixels);
  fonts_[static_cast<int>(FontKind::Small)] = CreateFontIndirectW(&small);
}

void ControlLayout::DeleteFonts() {
  for (HFONT& font : fonts_) {
    if (font != nullptr) DeleteObject(font);
    font = nullptr;
  }
}

HWND ControlLayout::Add(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style,
                        RECT design, FontKind font, DWORD exStyle) {
  HWND control = CreateWindowExW(exStyle, className, text, style | WS_CHILD, 0, 0, 0, 0, parent,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
  if (control == nullptr) return nullptr;
  controls_.push_back({control, design, font});
  if (fonts_[0] == nullptr) MakeFonts();
  return control;
}

void ControlLayout::Move(HWND control, RECT design) {
  for (Placed& placed : controls_) {
    if (placed.hwnd != control) continue;
    placed.design = design;
    const SIZE size = FitText(placed);
    MoveWindow(control, Scale(design.left), Scale(design.top), size.cx, size.cy, TRUE);
  }
}

SIZE ControlLayout::FitText(const Placed& placed) const {
  SIZE size{Scale(placed.design.right), Scale(placed.design.bottom)};
  if (size.cx > 0 && size.cy > 0) return size;
  const int length = GetWindowTextLengthW(placed.hwnd);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(placed.hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  HDC dc = GetDC(placed.hwnd);
  HGDIOBJ old = SelectObject(dc, Font(placed.font));
  RECT fit{0, 0, 0, 0};
  DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &fit, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(placed.hwnd, dc);
  if (size.cx <= 0) size.cx = fit.right + 1;
  if (size.cy <= 0) size.cy = fit.bottom;
  return size;
}

void ControlLayout::Apply() {
  for (const Placed& placed : controls_) {
    SendMessageW(placed.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font(placed.font)), FALSE);
    const SIZE size = FitText(placed);
    MoveWindow(placed.hwnd, Scale(placed.design.left), Scale(placed.design.top), size.cx, size.cy,
               TRUE);
  }
}

bool RegisterPanelClass(HINSTANCE instance) {
  WNDCLASSEXW panel{};
  panel.cbSize = sizeof panel;
  panel.lpfnWndProc = PanelProc;
  panel.hInstance = instance;
  panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  panel.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  panel.lpszClassName = kPanelClass;
  return RegisterClassExW(&panel) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void SetPanelContent(HWND panel, SIZE content) {
  SetPropW(panel, kContentWidth, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(content.cx)));
  SetPropW(panel, kContentHeight, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(content.cy)));
  UpdateScrollBars(panel);
}

}  // namespace tesmar::launcher_windows
