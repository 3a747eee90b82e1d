#include "launcher/styles.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "runs/window_styles.h"
#include "launcher/qt_text.h"

namespace tesmar::launcher {

using namespace runs;

namespace {

QColor Rgb(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

QPalette PaletteOf(const NamedPalette& p) {
  QPalette palette(Rgb(p.button), Rgb(p.window));
  palette.setColor(QPalette::Window, Rgb(p.window));
  palette.setColor(QPalette::WindowText, Rgb(p.windowText));
  palette.setColor(QPalette::Base, Rgb(p.base));
  palette.setColor(QPalette::AlternateBase, Rgb(p.alternateBase));
  palette.setColor(QPalette::Text, Rgb(p.windowText));
  palette.setColor(QPalette::Button, Rgb(p.button));
  palette.setColor(QPalette::ButtonText, Rgb(p.windowText));
  palette.setColor(QPalette::ToolTipBase, Rgb(p.base));
  palette.setColor(QPalette::ToolTipText, Rgb(p.windowText));
  palette.setColor(QPalette::Highlight, Rgb(p.highlight));
  palette.setColor(QPalette::HighlightedText, Rgb(p.base));
  palette.setColor(QPalette::Link, Rgb(p.link));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, Rgb(p.windowText).darker(160));
  palette.setColor(QPalette::Disabled, QPalette::Text, Rgb(p.windowText).darker(160));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, Rgb(p.windowText).darker(160));
  return palette;
}

}  // namespace

std::vector<std::u16string> AvailableStyleNames() {
  std::vector<std::u16string> system;
  for (const QString& key : QStyleFactory::keys()) system.push_back(ToU16(key));
  return StyleNames(system);
}

bool ApplyWindowStyle(const std::u16string& name) {
  if (name == kSystemStyle) return true;
  const NamedPalette* named = FindNamedPalette(name);
  QStyle* style = QStyleFactory::create(ToQString(named ? named->baseStyle : name));
  if (style == nullptr) return false;
  QApplication::setStyle(style);  // the application owns it from here
  QApplication::setPalette(named ? PaletteOf(*named) : style->standardPalette());
  return true;
}

}  // namespace tesmar::launcher
