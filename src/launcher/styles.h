// Applying a window style of the launcher to the application.
#pragma once

#include <string>
#include <vector>

namespace tesmar::launcher {

// The names offered in the style box on this system.
std::vector<std::u16string> AvailableStyleNames();

// Applies the style (and its palette) to the application; "Windows" keeps the
// system look. False when the style cannot be made.
bool ApplyWindowStyle(const std::u16string& name);

}  // namespace tesmar::launcher
