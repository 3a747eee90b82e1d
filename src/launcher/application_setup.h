// What the launcher sets on its QApplication before the window is made.
#pragma once

class QApplication;
class QCoreApplication;

namespace tesmar::launcher {

// The application's name, and Qt's own texts in Japanese. No display name is
// set: Qt would append it to the caption, which must read exactly as the
// window gives it.
void SetUpApplication(QApplication& application);

// Loads Qt's Japanese translation (standard dialogs, message box buttons,
// context menus) whatever the user's locale: the window is Japanese
// throughout. False when the translation is not installed.
bool InstallQtJapaneseTexts(QCoreApplication& application);

}  // namespace tesmar::launcher
