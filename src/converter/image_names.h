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

// The file to copy beside the output, or empty when there is none. Only a
// bare file name is accepted: a name with a folder part, "." or ".." would let
// a drawing reach files outside the two folders.
std::u16string ImageFileNameOfBlock(std::u16string_view nam);

// The file name that the JWW reference carries: the file-name part without any
// folder part, so the reference never points outside the drawing's folder.
std::u16string ImageReferenceName(std::u16string_view nam);

}  // namespace tesmar
