#include "launcher/x11_keyboard.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace tesmar::launcher {

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// Looked up once per connection: the keyboard mapping rarely changes, and a
// lookup per check would cost a round trip with the whole mapping.
std::vector<std::uint8_t> EscapeKeycodes(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  if (setup == nullptr || setup->max_keycode < setup->min_keycode) return {};
  const int count = setup->max_keycode - setup->min_keycode + 1;
  const xcb_get_keyboard_mapping_cookie_t cookie =
      xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count));
  const ReplyPtr<xcb_get_keyboard_mapping_reply_t> reply(
      xcb_get_keyboard_mapping_reply(connection, cookie, nullptr));
  if (!reply) return {};
  const int available = xcb_get_keyboard_mapping_keysyms_length(reply.get());
  const int perCode = reply->keysyms_per_keycode;
  if (perCode <= 0 || available < perCode * count) return {};
  return KeycodesOf(kEscapeKeysym, xcb_get_keyboard_mapping_keysyms(reply.get()), perCode, count,
                    setup->min_keycode);
}

}  // namespace

std::vector<std::uint8_t> KeycodesOf(std::uint32_t keysym, const std::uint32_t* keysyms,
                                     int perCode, int count, std::uint8_t minKeycode) {
  std::vector<std::uint8_t> codes;
  for (int code = 0; code < count; ++code) {
    const std::uint32_t* row = keysyms + static_cast<std::ptrdiff_t>(code) * perCode;
    // The first two keysyms are the key without and with Shift.
    for (int i = 0; i < perCode && i < 2; ++i) {
      if (row[i] != keysym) continue;
      codes.push_back(static_cast<std::uint8_t>(minKeycode + code));
      break;
    }
  }
  return codes;
}

bool AnyKeyDown(const std::array<std::uint8_t, 32>& keys, const std::vector<std::uint8_t>& codes) {
  for (const std::uint8_t code : codes)
    if (keys[code / 8] & (1u << (code % 8))) return true;
  return false;
}

int X11EscapeState(xcb_connection_t* connection) {
  static xcb_connection_t* lookedUp = nullptr;
  static std::vector<std::uint8_t> codes;
  if (lookedUp != connection) {
    codes = EscapeKeycodes(connection);
    lookedUp = connection;
  }
  if (codes.empty()) return -1;
  const ReplyPtr<xcb_query_keymap_reply_t> reply(
      xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr));
  if (!reply) return -1;
  std::array<std::uint8_t, 32> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = reply->keys[i];
  return AnyKeyDown(keys, codes) ? 1 : 0;
}

}  // namespace tesmar::launcher
