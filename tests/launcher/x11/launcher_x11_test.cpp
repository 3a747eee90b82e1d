// The window on an X server: the caption the window manager reads, and Escape
// held while another client has the keyboard.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "launcher/application_setup.h"
#include "launcher/escape_key.h"
#include "launcher/main_window.h"
#include "launcher/qt_text.h"
#include "launcher/x11_keyboard.h"

namespace tesmar::launcher {
namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

// A client of its own, as another program on the same display would be.
class OtherClient {
 public:
  OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {}
  ~OtherClient() { xcb_disconnect(connection_); }
  bool Connected() const { return xcb_connection_has_error(connection_) == 0; }

  std::string Utf8Property(xcb_window_t window, const char* name) {
    const xcb_atom_t property = Atom(name);
    const xcb_atom_t utf8 = Atom("UTF8_STRING");
    std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, utf8, 0, 4096), nullptr));
    if (!reply) return {};
    const char* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(value, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
  }

  // Presses or releases the key with the code through the XTEST extension.
  void Key(bool press, std::uint8_t code) {
    xcb_test_fake_input(connection_, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME,
                        XCB_NONE, 0, 0, 0);
    Sync();
  }

 private:
  xcb_atom_t Atom(const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  // A round trip: the server has handled everything sent before it.
  void Sync() {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }

  xcb_connection_t* connection_;
};

TEST(LauncherOnX11, TheServerHoldsTheCaptionExactlyAsTheWindowGivesIt) {
  SetUpApplication(*qApp);
  LauncherEnvironment env;
  env.paths = runs::ProgramPathsFor("/nonexistent/bin/Tesmar");
  LauncherWindow window(std::move(env));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  OtherClient other;
  ASSERT_TRUE(other.Connected());
  const std::string expected = ToQString(kWindowCaption).toStdString();
  QElapsedTimer timer;
  timer.start();
  std::string caption;
  while ((caption = other.Utf8Property(static_cast<xcb_window_t>(window.winId()), "_NET_WM_NAME")) !=
             expected &&
         timer.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(caption, expected);
  window.hide();
}

TEST(LauncherOnX11, EscapeHeldCountsWhateverHasTheKeyboard) {
  const EscapeKeyState escape;
  ASSERT_TRUE(escape.FromServer()) << "the xcb platform gives the key state";
  OtherClient other;
  ASSERT_TRUE(other.Connected());
  // No window of ours exists, so none has the focus: only the server knows.
  std::uint8_t code = 0;
  {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeReply> mapping(
        xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr));
    ASSERT_TRUE(mapping);
    const auto codes = KeycodesOf(kEscapeKeysym, xcb_get_keyboard_mapping_keysyms(mapping.get()),
                                  mapping->keysyms_per_keycode, count, setup->min_keycode);
    xcb_disconnect(c);
    ASSERT_FALSE(codes.empty());
    code = codes.front();
  }
  EXPECT_FALSE(escape.Held());
  other.Key(true, code);
  EXPECT_TRUE(escape.Held());
  other.Key(false, code);
  EXPECT_FALSE(escape.Held());
}

}  // namespace
}  // namespace tesmar::launcher

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
