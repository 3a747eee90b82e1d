#include "launcher/application_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tesmar::launcher {

void SetUpApplication(QApplication& application) {
  QApplication::setApplicationName(QStringLiteral("Tesmar"));
  InstallQtJapaneseTexts(application);
}

bool InstallQtJapaneseTexts(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (translator->load(QStringLiteral("qtbase_ja"), folder) &&
      QCoreApplication::installTranslator(translator))
    return true;
  delete translator;
  return false;
}

}  // namespace tesmar::launcher
