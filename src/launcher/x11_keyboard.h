// The state of a key read from the X server, whatever window has the focus.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace tesmar::launcher {

inline constexpr std::uint32_t kEscapeKeysym = 0xff1b;

// The key codes whose first keysyms include keysym, from a keyboard mapping
// of count key codes from minKeycode on, perCode keysyms each.
std::vector<std::uint8_t> KeycodesOf(std::uint32_t keysym, const std::uint32_t* keysyms,
                                     int perCode, int count, std::uint8_t minKeycode);

// Whether any of codes is down in a key vector of the server (one bit per key code).
bool AnyKeyDown(const std::array<std::uint8_t, 32>& keys, const std::vector<std::uint8_t>& codes);

// 1 while Escape is held, 0 when it is not, -1 when the server did not answer.
int X11EscapeState(xcb_connection_t* connection);

}  // namespace tesmar::launcher
