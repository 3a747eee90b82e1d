// Image definitions name their file after the markers "$$ATRU$$" and
// "$$画像$$". The JWW reference and the copy beside the output take the file
// name by one rule, so that the reference names the file that is copied.
#pragma once

#include <string>
#include <string_view>

namespace tesmar {

// True when the definition name carries both image markers, letter case as written.
bool IsImageBlockName(std::u16string_view nam);

// The file-name part of an image definition's name: what follows the first
// "$$画像$$"; when that holds a further "$$", only what follows its first "$$".
// Empty when the name lacks a marker.
std::u16string ImageFileNamePart(std::u16string_view nam);

// A name that stays inside the folder it is taken in: relative, every part
// (between "/" or "\") a plain name, no ".", "..", drive letter or NUL.
bool IsSafeRelativeName(std::u16string_view name);

// The file to copy beside the output (a sub-folder part included), or empty
// when there is none or the name could reach outside the two folders.
std::u16string ImageFileNameOfBlock(std::u16string_view nam);

// The file name that the JWW reference carries: a safe relative name as it
// stands, any other without its folder part, so that the reference never
// points outside the drawing's folder.
std::u16string ImageReferenceName(std::u16string_view nam);

}  // namespace tesmar
