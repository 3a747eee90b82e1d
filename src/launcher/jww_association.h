// The program the desktop opens ".jww" files with.
#pragma once

#include <string>

namespace tesmar::launcher {

// The full path of the program associated with ".JWW", or an empty text: the
// XDG default application of the JWW file type.
std::u16string GetJwwKanren();

}  // namespace tesmar::launcher
