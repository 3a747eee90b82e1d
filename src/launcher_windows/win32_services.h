// The Windows services the launcher window uses besides its controls: the
// ".JWW" association in the registry, the Escape key's state, and starting
// the converter and waiting for it while the window's messages are handled.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

namespace tesmar::launcher_windows {

namespace fs = std::filesystem;

// The program path of the ".JWW" association's open command (registry root
// of classes), or an empty text; registry errors leave it empty.
std::u16string GetJwwKanren();

// Whether Escape is held down now, whichever window has the focus.
bool EscapeHeld();

// Handles one message of the thread: the window's own keyboard handling
// first, then translation and dispatch.
using MessageHandler = std::function<void(MSG&)>;

// Starts program with src and dst as its two arguments (no console window,
// arguments quoted for the Windows command line) and returns when it has
// ended or could not start, with what it wrote. Messages are handled
// meanwhile, so the window repaints, moves and takes drops. A WM_QUIT seen
// meanwhile is posted again.
std::string RunConverterAndWait(const fs::path& program, const fs::path& src, const fs::path& dst,
                         const MessageHandler& handle);

}  // namespace tesmar::launcher_windows
