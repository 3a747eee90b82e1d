#include "launcher/escape_key.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "launcher/x11_keyboard.h"

namespace tesmar::launcher {

EscapeKeyState::EscapeKeyState(QObject* parent) : EscapeKeyState(X11EscapeQuery(), parent) {}

EscapeKeyState::EscapeKeyState(ServerQuery query, QObject* parent)
    : QObject(parent), query_(std::move(query)) {}

bool EscapeKeyState::Held() const {
  if (query_) {
    const int state = query_();
    if (state != kUnknown) return state == kPressed;
  }
  return held_;
}

bool EscapeKeyState::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) held_ = true;
      break;
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) held_ = false;
      break;
    }
    case QEvent::ApplicationDeactivate:
      held_ = false;  // the release may go to another application
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

EscapeKeyState::ServerQuery X11EscapeQuery() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return {};
  xcb_connection_t* connection = x11->connection();
  return [connection] { return X11EscapeState(connection); };
}

}  // namespace tesmar::launcher
