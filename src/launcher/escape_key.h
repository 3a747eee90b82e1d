// Whether the Escape key is held down, the way a run checks before each file.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

namespace tesmar::launcher {

// On X11 the key state is read from the server, so Escape counts whatever
// window has the keyboard focus. Elsewhere (Wayland gives no client the
// keyboard of another) the key events the application sees are followed, so
// Escape counts while one of its windows has the focus.
class EscapeKeyState : public QObject {
  Q_OBJECT

 public:
  // The server's answer: pressed, released, or no answer (no X11 connection).
  using ServerQuery = std::function<int()>;
  static constexpr int kReleased = 0;
  static constexpr int kPressed = 1;
  static constexpr int kUnknown = -1;

  explicit EscapeKeyState(QObject* parent = nullptr);
  // For tests: a stand-in for the X server.
  EscapeKeyState(ServerQuery query, QObject* parent);

  bool Held() const;
  // Whether the state comes from the display server rather than the events.
  bool FromServer() const { return static_cast<bool>(query_); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ServerQuery query_;
  bool held_ = false;
};

// The X11 query of the current application, or an empty one when the
// application does not run on X11.
EscapeKeyState::ServerQuery X11EscapeQuery();

}  // namespace tesmar::launcher
