// The controls of the launcher window at their places and sizes.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "launcher/clickable_label.h"
#include "launcher/main_window.h"

namespace tesmar::launcher {

using namespace runs;

namespace {

constexpr int kGroupHeight = 113;
constexpr int kPanelHeight = 41;
constexpr int kSettingsWidth = 458;
constexpr int kSettingsHeight = 320;
constexpr int kEditHeight = 21;

// The Japanese fixed-pitch font of the window, then the ones a system is likely to have.
QFont WindowFont(int pixels) {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                    QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                    QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP"),
                    QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic")});
  font.setPixelSize(pixels);
  return font;
}

template <class Widget>
Widget* Place(Widget* widget, int left, int top, int width, int height) {
  widget->setGeometry(left, top, width, height);
  return widget;
}

QLabel* PlaceLabel(QWidget* parent, const QString& caption, int left, int top) {
  auto* label = new QLabel(caption, parent);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QComboBox* PlaceCombo(QWidget* parent, const QStringList& items, int left, int top, int width) {
  auto* combo = new QComboBox(parent);
  combo->addItems(items);
  return Place(combo, left, top, width, std::max(kEditHeight, combo->sizeHint().height()));
}

QCheckBox* PlaceCheck(QWidget* parent, const QString& caption, int left, int top, int width) {
  auto* box = new QCheckBox(caption, parent);
  return Place(box, left, top, width, box->sizeHint().height());
}

// A number box: at most maxLength characters, no input method.
QLineEdit* PlaceNumberEdit(QWidget* parent, int left, int top, int width, int maxLength,
                           bool digitsOnly) {
  auto* edit = new QLineEdit(parent);
  edit->setMaxLength(maxLength);
  edit->setAttribute(Qt::WA_InputMethodEnabled, false);
  if (digitsOnly) {
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  }
  return Place(edit, left, top, width, std::max(kEditHeight, edit->sizeHint().height()));
}

}  // namespace

void LauncherWindow::BuildControls() {
  setFont(WindowFont(13));
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(BuildOutputGroup());
  column->addWidget(BuildPickPanel());
  PageControl1 = new QTabWidget(central);
  PageControl1->setTabPosition(QTabWidget::South);
  TabSheet1 = BuildSettingsPage();
  TabSheet2 = BuildLogPage();
  PageControl1->addTab(TabSheet1, QStringLiteral("設定(&S)"));
  PageControl1->addTab(TabSheet2, QStringLiteral("ログ(&L)"));
  column->addWidget(PageControl1, /*stretch=*/1);
  setCentralWidget(central);

  StatusText = new QLabel(
      QStringLiteral("※保存先フォルダに同じ名前のファイルが存在する場合は名前に枝番が付きます"));
  // The text may be cut by a narrow window; it never widens the window.
  StatusText->setMinimumWidth(1);
  statusBar()->addWidget(StatusText, 1);
  statusBar()->setSizeGripEnabled(false);
}

QWidget* LauncherWindow::BuildOutputGroup() {
  GroupBox1 = new QGroupBox(QStringLiteral("保存先(&F)"));
  // Set before the children are measured: they inherit it only once parented.
  GroupBox1->setFont(WindowFont(13));
  GroupBox1->setFixedHeight(kGroupHeight);
  RadioButton1 = Place(new QRadioButton(QStringLiteral("デスクトップ"), GroupBox1), 3, 19, 113, 31);
  RadioButton2 = Place(new QRadioButton(QStringLiteral("マイドキュメント"), GroupBox1), 138, 19, 142, 31);
  RadioButton3 =
      Place(new QRadioButton(QStringLiteral("元ファイルのフォルダ"), GroupBox1), 292, 19, 169, 31);
  RadioButton4 = Place(new QRadioButton(QStringLiteral("指定フォルダ"), GroupBox1), 3, 48, 113, 31);
  Edit1 = Place(new QLineEdit(GroupBox1), 113, 53, 296, 26);
  Button1 = Place(new QPushButton(QStringLiteral("参照"), GroupBox1), 412, 53, 47, 26);
  Button1->setFont(WindowFont(12));
  RadioButton5 = Place(new QRadioButton(QStringLiteral("毎回指定"), GroupBox1), 3, 80, 89, 31);
  // Sized like an auto-sized label: a long folder is not cut at the design width of 98.
  LabelPreFolder = Place(new QLabel(GroupBox1), 115, 90, 344, 13);
  Edit1->setEnabled(false);
  Button1->setEnabled(false);

  outputButtons_ = new QButtonGroup(this);
  // Ids are the OutputChoice values, in the order of the settings lines.
  QRadioButton* const buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                   RadioButton5};
  int id = 0;
  for (QRadioButton* button : buttons) outputButtons_->addButton(button, id++);
  RadioButton1->setChecked(true);
  return GroupBox1;
}

QWidget* LauncherWindow::BuildPickPanel() {
  Panel1 = new QWidget;
  Panel1->setFont(WindowFont(13));
  Panel1->setFixedHeight(kPanelHeight);
  auto* rows = new QVBoxLayout(Panel1);
  rows->setContentsMargins(8, 3, 8, 3);
  rows->setSpacing(2);
  Label2 = new QLabel(QStringLiteral("エクスプローラ等からドラッグ＆ドロップするか、または、"), Panel1);
  Label3 = new ClickableLabel(
      QStringLiteral("ここをクリックして変換するファイルを選択して下さい。"), Panel1);
  Label3->setAlignment(Qt::AlignHCenter);
  Label3->setCursor(Qt::PointingHandCursor);
  QFont linkFont = Label3->font();
  linkFont.setUnderline(true);
  Label3->setFont(linkFont);
  QPalette linkPalette = Label3->palette();
  linkPalette.setColor(QPalette::WindowText, Qt::blue);
  Label3->setPalette(linkPalette);
  Label1 = new QLabel(Panel1);
  Label1->hide();
  rows->addWidget(Label2);
  rows->addWidget(Label3);
  return Panel1;
}

QWidget* LauncherWindow::BuildSettingsPage() {
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  auto* panel = new QWidget;
  panel->setFont(WindowFont(13));
  panel->setFixedSize(kSettingsWidth, kSettingsHeight);

  PlaceLabel(panel, QStringLiteral("画面スタイル："), 8, 9);
  ComboBox1 = PlaceCombo(panel, {}, 112, 5, 201);
  PlaceLabel(panel, QStringLiteral("※次回起動時に有効"), 319, 8);
  PlaceLabel(panel, QStringLiteral("ＳＦＣファイルのエンコード："), 8, 35);
  ComboBox2 = PlaceCombo(panel, {QStringLiteral("ANSI（ShiftJIS）"), QStringLiteral("UTF8（Unicode）")},
                         216, 32, 137);
  PlaceLabel(panel, QStringLiteral("用紙フィーチャを作図するレイヤ："), 8, 61);
  ComboBox3 = PlaceCombo(panel, {QStringLiteral("[０]－(０)"), QStringLiteral("[Ｆ]－(Ｆ)")}, 248, 59, 105);
  PlaceLabel(panel, QStringLiteral("※縮尺は1/1"), 359, 54);
  PlaceLabel(panel, QStringLiteral("　になります"), 359, 73);
  CheckBox1 = PlaceCheck(panel, QStringLiteral("折線→連続線に曲線属性を付ける"), 9, 88, 240);
  CheckBox2 = PlaceCheck(panel, QStringLiteral("ｽﾌﾟﾗｲﾝ/ｸﾛｿｲﾄﾞに曲線属性"), 248, 88, 203);
  PlaceLabel(panel, QStringLiteral("スプライン区間分割数："), 9, 119);
  Edit2 = PlaceNumberEdit(panel, 169, 114, 48, 4, /*digitsOnly=*/true);
  PlaceLabel(panel, QStringLiteral("クロソイド全長分割数："), 228, 119);
  Edit3 = PlaceNumberEdit(panel, 388, 114, 57, 5, /*digitsOnly=*/true);
  CheckBox3 = PlaceCheck(panel, QStringLiteral("ハッチング(ユーザ定義)　無変換"), 9, 144, 223);
  Label16 = PlaceLabel(panel, QStringLiteral("最小分割数："), 298, 152);
  Edit4 = PlaceNumberEdit(panel, 388, 148, 57, 4, /*digitsOnly=*/true);
  PlaceLabel(panel, QStringLiteral("ハッチング(塗り)："), 9, 175);
  ComboBox4 = PlaceCombo(panel,
                         {QStringLiteral("無変換"), QStringLiteral("間隔を分割数指示"),
                          QStringLiteral("間隔を図寸mm指示")},
                         141, 171, 145);
  Label17 = PlaceLabel(panel, QStringLiteral("図寸mm間隔："), 298, 175);
  Edit5 = PlaceNumberEdit(panel, 388, 171, 57, 5, /*digitsOnly=*/false);
  CheckBox4 = PlaceCheck(panel, QStringLiteral("部分図のブロック図形を分解"), 9, 202, 209);
  CheckBox5 = PlaceCheck(panel, QStringLiteral("直線寸法を寸法図形化"), 9, 230, 176);
  CheckBox6 = PlaceCheck(panel, QStringLiteral("半径・直径寸法を寸法図形化"), 216, 230, 213);
  PlaceLabel(panel, QStringLiteral("本ツール画面/本ツールのショートカットにドラッグ＆ドロップ、"), 9, 266);
  PlaceLabel(panel, QStringLiteral("又は上記でファイル選択をすると、ファイル変換を行います。"), 9, 285);
  PlaceLabel(panel, QStringLiteral("処理を中断する場合は、[ESC]キーを押し続けて下さい。"), 9, 304);

  scroll->setWidget(panel);
  return scroll;
}

QWidget* LauncherWindow::BuildLogPage() {
  auto* page = new QWidget;
  auto* fill = new QVBoxLayout(page);
  fill->setContentsMargins(0, 0, 0, 0);
  ListBox1 = new QListWidget(page);
  ListBox1->setFont(WindowFont(12));
  fill->addWidget(ListBox1);
  return page;
}

}  // namespace tesmar::launcher
