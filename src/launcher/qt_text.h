// Texts and paths between the logic (UTF-16 strings, std::filesystem) and Qt.
#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

#include "common/text_codec.h"

namespace tesmar::launcher {

inline QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}
inline std::u16string ToU16(const QString& text) { return text.toStdU16String(); }
inline QString QStringFromPath(const std::filesystem::path& path) {
  return ToQString(TextFromPath(path));
}
inline std::filesystem::path PathFromQString(const QString& text) {
  return PathFromText(text.toStdU16String());
}

}  // namespace tesmar::launcher
