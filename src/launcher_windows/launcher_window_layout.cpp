// The controls of the Windows launcher window at their places and sizes (in
// 96-DPI pixels, scaled to the monitor), in tab order.
#include "launcher_windows/launcher_window.h"

#include <commctrl.h>
#include <imm.h>

namespace tesmar::launcher_windows {

namespace {

// Design width of the client area; the group box and the pick panel span it.
constexpr int kClientWidth = 474;
constexpr int kGroupHeight = 113;
// Together with kGroupHeight this sets where the tab control starts: 154 design pixels,
// MulDiv(154, 120, 96) = 193 at 120 DPI.
constexpr int kPanelHeight = 41;
// The settings page scrolls up and down when the window is lower than its
// 320 pixels; the window is never narrower than the page's 458.
constexpr int kSettingsHeight = 320;
constexpr int kEditHeight = 21;
constexpr int kCheckHeight = 20;
// A drop-down combo's height includes its list, so this is the list's room, not the box's.
constexpr int kComboListHeight = 200;

constexpr DWORD kVisible = WS_VISIBLE;
// SS_NOPREFIX shows an ampersand in a label as itself.
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

constexpr const wchar_t* kStatusText =
    L"※保存先フォルダに同じ名前のファイルが存在する場合は名前に枝番が付きます";

// Width and height go in the right and bottom fields, as ControlLayout reads them; zero fits the
// text or one line.
RECT At(int left, int top, int width = 0, int height = 0) { return {left, top, width, height}; }

void AddItems(HWND combo, std::initializer_list<const wchar_t*> items) {
  for (const wchar_t* item : items)
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}

}  // namespace

// Creation order sets both the z-order and the tab order.
void LauncherWindow::BuildControls() {
  BuildOutputGroup();
  BuildPickPanel();
  // The pages come before the tab control: above it in the z-order, so that
  // it never paints over them; its tabs follow them in the tab order.
  BuildSettingsPage();
  BuildLogPage();
  // The 1x1 size is a placeholder: LayoutWindow sizes the tab control and the pages.
  PageControl1 = layout_.Add(hwnd_, WC_TABCONTROLW, L"",
                             kVisible | WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS | TCS_BOTTOM,
                             At(0, 0, 1, 1));
  // The ampersands mark the S and L mnemonics that TranslateKeys acts on.
  const wchar_t* tabs[] = {L"設定(&S)", L"ログ(&L)"};
  for (int i = 0; i < 2; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(tabs[i]);
    SendMessageW(PageControl1, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  // Made outside layout_, so LayoutWindow sets its font and size itself.
  StatusBar1 = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd_,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  // Simple mode shows the fixed note while idle; ShowStatusProgress leaves it during a run.
  SendMessageW(StatusBar1, SB_SIMPLE, TRUE, 0);
  SendMessageW(StatusBar1, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(kStatusText));
  ShowPage(0);
}

void LauncherWindow::BuildOutputGroup() {
  GroupBox1 = layout_.Add(hwnd_, WC_BUTTONW, L"保存先(&F)", kVisible | BS_GROUPBOX,
                          At(0, 0, kClientWidth, kGroupHeight));
  constexpr DWORD radio = kVisible | WS_TABSTOP | BS_AUTORADIOBUTTON;
  // WS_GROUP on the first radio button starts the group; the arrow keys move among the five.
  RadioButton1 = layout_.Add(hwnd_, WC_BUTTONW, L"デスクトップ", radio | WS_GROUP, At(3, 19, 113, 31));
  RadioButton2 = layout_.Add(hwnd_, WC_BUTTONW, L"マイドキュメント", radio, At(138, 19, 142, 31));
  RadioButton3 = layout_.Add(hwnd_, WC_BUTTONW, L"元ファイルのフォルダ", radio, At(292, 19, 169, 31));
  RadioButton4 = layout_.Add(hwnd_, WC_BUTTONW, L"指定フォルダ", radio, At(3, 48, 113, 31));
  Edit1 = layout_.Add(hwnd_, WC_EDITW, L"", kVisible | WS_TABSTOP | ES_AUTOHSCROLL,
                      At(113, 53, 296, 26), FontKind::Normal, WS_EX_CLIENTEDGE);
  Button1 = layout_.Add(hwnd_, WC_BUTTONW, L"参照", kVisible | WS_TABSTOP | BS_PUSHBUTTON,
                        At(412, 53, 47, 26), FontKind::Small);
  RadioButton5 = layout_.Add(hwnd_, WC_BUTTONW, L"毎回指定", radio, At(3, 80, 89, 31));
  LabelPreFolder = layout_.Add(hwnd_, WC_STATICW, L"", kLabel | SS_PATHELLIPSIS,
                               At(115, 90, 98, 13));
  // The default choice before the settings load; Edit1 and Button1 are disabled to match it.
  SendMessageW(RadioButton1, BM_SETCHECK, BST_CHECKED, 0);
  EnableWindow(Edit1, FALSE);
  EnableWindow(Button1, FALSE);
}

void LauncherWindow::BuildPickPanel() {
  // The panel class passes notifications to the top-level window, so Label3's clicks reach
  // OnCommand.
  Panel1 = layout_.Add(hwnd_, kPanelClass, L"", kVisible | WS_GROUP, At(0, kGroupHeight, kClientWidth, kPanelHeight),
                       FontKind::Normal, WS_EX_CONTROLPARENT);
  Label2 = layout_.Add(Panel1, WC_STATICW,
                       L"エクスプローラ等からドラッグ＆ドロップするか、または、", kLabel, At(8, 4));
  // SS_NOTIFY is what makes the label send STN_CLICKED; its left of 0 is replaced by LayoutWindow,
  // which centres it.
  Label3 = layout_.Add(Panel1, WC_STATICW, L"ここをクリックして変換するファイルを選択して下さい。",
                       kLabel | SS_NOTIFY, At(0, 22), FontKind::Link);
  // Without WS_VISIBLE: a hidden holder for the last picked folder.
  Label1 = layout_.Add(Panel1, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, At(0, 0, 1, 1));
}

void LauncherWindow::BuildSettingsPage() {
  // Not visible until ShowPage shows it; WS_VSCROLL lets it scroll when lower than its content.
  TabSheet1 = layout_.Add(hwnd_, kPanelClass, L"", WS_GROUP | WS_VSCROLL | WS_CLIPCHILDREN,
                          At(0, 0, 1, 1), FontKind::Normal, WS_EX_CONTROLPARENT);
  HWND p = TabSheet1;
  layout_.Add(p, WC_STATICW, L"画面スタイル：", kLabel, At(8, 9));
  ComboBox1 = layout_.Add(p, WC_COMBOBOXW, L"", kCombo | WS_GROUP, At(112, 5, 201, kComboListHeight));
  layout_.Add(p, WC_STATICW, L"※次回起動時に有効", kLabel, At(319, 8));
  layout_.Add(p, WC_STATICW, L"ＳＦＣファイルのエンコード：", kLabel, At(8, 35));
  ComboBox2 = layout_.Add(p, WC_COMBOBOXW, L"", kCombo, At(216, 32, 137, kComboListHeight));
  AddItems(ComboBox2, {L"ANSI（ShiftJIS）", L"UTF8（Unicode）"});
  layout_.Add(p, WC_STATICW, L"用紙フィーチャを作図するレイヤ：", kLabel, At(8, 61));
  ComboBox3 = layout_.Add(p, WC_COMBOBOXW, L"", kCombo, At(248, 59, 105, kComboListHeight));
  AddItems(ComboBox3, {L"[０]－(０)", L"[Ｆ]－(Ｆ)"});
  layout_.Add(p, WC_STATICW, L"※縮尺は1/1", kLabel, At(359, 54));
  layout_.Add(p, WC_STATICW, L"　になります", kLabel, At(359, 73));
  CheckBox1 = layout_.Add(p, WC_BUTTONW, L"折線→連続線に曲線属性を付ける", kCheck, At(9, 88, 240, kCheckHeight));
  CheckBox2 = layout_.Add(p, WC_BUTTONW, L"ｽﾌﾟﾗｲﾝ/ｸﾛｿｲﾄﾞに曲線属性", kCheck, At(248, 88, 203, kCheckHeight));
  layout_.Add(p, WC_STATICW, L"スプライン区間分割数：", kLabel, At(9, 119));
  Edit2 = layout_.Add(p, WC_EDITW, L"", kVisible | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL,
                      At(169, 114, 48, kEditHeight), FontKind::Normal, WS_EX_CLIENTEDGE);
  layout_.Add(p, WC_STATICW, L"クロソイド全長分割数：", kLabel, At(228, 119));
  Edit3 = layout_.Add(p, WC_EDITW, L"", kVisible | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL,
                      At(388, 114, 57, kEditHeight), FontKind::Normal, WS_EX_CLIENTEDGE);
  CheckBox3 = layout_.Add(p, WC_BUTTONW, L"ハッチング(ユーザ定義)　無変換", kCheck, At(9, 144, 223, kCheckHeight));
  Label16 = layout_.Add(p, WC_STATICW, L"最小分割数：", kLabel, At(298, 152));
  Edit4 = layout_.Add(p, WC_EDITW, L"", kVisible | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL,
                      At(388, 148, 57, kEditHeight), FontKind::Normal, WS_EX_CLIENTEDGE);
  layout_.Add(p, WC_STATICW, L"ハッチング(塗り)：", kLabel, At(9, 175));
  ComboBox4 = layout_.Add(p, WC_COMBOBOXW, L"", kCombo, At(141, 171, 145, kComboListHeight));
  AddItems(ComboBox4, {L"無変換", L"間隔を分割数指示", L"間隔を図寸mm指示"});
  Label17 = layout_.Add(p, WC_STATICW, L"図寸mm間隔：", kLabel, At(298, 175));
  Edit5 = layout_.Add(p, WC_EDITW, L"", kVisible | WS_TABSTOP | ES_AUTOHSCROLL,
                      At(388, 171, 57, kEditHeight), FontKind::Normal, WS_EX_CLIENTEDGE);
  CheckBox4 = layout_.Add(p, WC_BUTTONW, L"部分図のブロック図形を分解", kCheck, At(9, 202, 209, kCheckHeight));
  CheckBox5 = layout_.Add(p, WC_BUTTONW, L"直線寸法を寸法図形化", kCheck, At(9, 230, 176, kCheckHeight));
  CheckBox6 = layout_.Add(p, WC_BUTTONW, L"半径・直径寸法を寸法図形化", kCheck, At(216, 230, 213, kCheckHeight));
  layout_.Add(p, WC_STATICW, L"本ツール画面/本ツールのショートカットにドラッグ＆ドロップ、", kLabel, At(9, 266));
  layout_.Add(p, WC_STATICW, L"又は上記でファイル選択をすると、ファイル変換を行います。", kLabel, At(9, 285));
  layout_.Add(p, WC_STATICW, L"処理を中断する場合は、[ESC]キーを押し続けて下さい。", kLabel, At(9, 304));

  // The number boxes: at most 4 or 5 characters, no input method.
  const std::pair<HWND, int> limits[] = {{Edit2, 4}, {Edit3, 5}, {Edit4, 4}, {Edit5, 5}};
  // Caps each box's length and detaches the input method context so the number boxes take no
  // composed input.
  for (const auto& [edit, limit] : limits) {
    SendMessageW(edit, EM_LIMITTEXT, limit, 0);
    ImmAssociateContext(edit, nullptr);
  }
}

void LauncherWindow::BuildLogPage() {
  TabSheet2 = layout_.Add(hwnd_, kPanelClass, L"", WS_CLIPCHILDREN, At(0, 0, 1, 1),
                          FontKind::Normal, WS_EX_CONTROLPARENT);
  // LBS_NOINTEGRALHEIGHT lets the list fill the page exactly rather than a whole number of lines.
  ListBox1 = layout_.Add(TabSheet2, WC_LISTBOXW, L"",
                         kVisible | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT,
                         At(0, 0, 1, 1), FontKind::Small, WS_EX_CLIENTEDGE);
}

// The group box and the pick panel across the top, the status bar at the
// bottom, the tab control and its pages in between; the label that opens the
// file dialog centred in its panel.
void LauncherWindow::LayoutWindow() {
  // WM_SIZE can arrive during CreateWindowExW, before BuildControls has made the status bar.
  if (StatusBar1 == nullptr) return;
  // Apply puts every control back at its design position, so the settings page's scroll position
  // is reset to the top to match.
  SetScrollPos(TabSheet1, SB_VERT, 0, FALSE);
  layout_.Apply();
  SendMessageW(StatusBar1, WM_SETFONT, reinterpret_cast<WPARAM>(layout_.Font(FontKind::Normal)), FALSE);
  // WM_SIZE makes the status bar place itself along the bottom of its parent.
  SendMessageW(StatusBar1, WM_SIZE, 0, 0);
  RECT client, status;
  GetClientRect(hwnd_, &client);
  GetWindowRect(StatusBar1, &status);
  const int width = client.right;
  const int top = layout_.Scale(kGroupHeight + kPanelHeight);
  // The bottom of the area above the status bar.
  const int bottom = client.bottom - (status.bottom - status.top);
  MoveWindow(GroupBox1, 0, 0, width, layout_.Scale(kGroupHeight), TRUE);
  MoveWindow(Panel1, 0, layout_.Scale(kGroupHeight), width, layout_.Scale(kPanelHeight), TRUE);
  RECT label;
  GetWindowRect(Label3, &label);
  const int labelWidth = label.right - label.left;
  // Centred horizontally: at 96 DPI a 350-pixel label in a 474-pixel client starts at 62; a label
  // wider than the client starts at 0.
  MoveWindow(Label3, std::max(0, (width - labelWidth) / 2), layout_.Scale(22), labelWidth,
             label.bottom - label.top, TRUE);
  // Clamped to 0 for a client lower than the top strip and the status bar.
  MoveWindow(PageControl1, 0, top, width, std::max(0, bottom - top), TRUE);

  RECT page{0, top, width, std::max(top, bottom)};
  // FALSE turns the control's rectangle into its display area, leaving out the tabs along the
  // bottom.
  SendMessageW(PageControl1, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  for (HWND sheet : {TabSheet1, TabSheet2})
    MoveWindow(sheet, page.left, page.top, page.right - page.left, page.bottom - page.top, TRUE);
  // The settings content is 320 design pixels high; a shorter page scrolls.
  SetPanelContent(TabSheet1, {0, layout_.Scale(kSettingsHeight)});
  // Coordinates relative to the log page, which the list fills.
  MoveWindow(ListBox1, 0, 0, page.right - page.left, page.bottom - page.top, TRUE);
}

// During a run the status bar has two parts: its own text, cut if need be,
// and where the run stands. The simple mode keeps its text for the idle state.
void LauncherWindow::ShowStatusProgress(const std::wstring& text) {
  RECT client;
  GetClientRect(StatusBar1, &client);
  // The first part ends at a fifth of the width (120 of 600 pixels); -1 extends the second to the
  // right edge.
  const int edges[] = {client.right / 5, -1};
  SendMessageW(StatusBar1, SB_SIMPLE, FALSE, 0);
  SendMessageW(StatusBar1, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
  SendMessageW(StatusBar1, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(kStatusText));
  SendMessageW(StatusBar1, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(text.c_str()));
  progressText_ = text;
}

void LauncherWindow::ShowStatusIdle() {
  SendMessageW(StatusBar1, SB_SIMPLE, TRUE, 0);
  // Back in simple mode the bar shows again the simple text it kept.
  progressText_.clear();
}

void LauncherWindow::ShowPage(int index) {
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so the pages are shown and hidden here directly.
  SendMessageW(PageControl1, TCM_SETCURSEL, index, 0);
  ShowWindow(TabSheet1, index == 0 ? SW_SHOW : SW_HIDE);
  ShowWindow(TabSheet2, index == 1 ? SW_SHOW : SW_HIDE);
}

}  // namespace tesmar::launcher_windows
