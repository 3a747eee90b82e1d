/*
 * Takes the file name that follows the image markers in a definition's name and checks that it
 * stays inside its folder, for the copy as it stands and for the JWW reference without its folder
 * part.
 */
#include "converter/image_names.h"

#include "common/strings.h"

namespace tesmar {

namespace {

constexpr std::u16string_view kAttributeMarker = u"$$ATRU$$";
constexpr std::u16string_view kImageMarker = u"$$画像$$";
constexpr std::u16string_view kFurtherMarker = u"$$";
constexpr std::u16string_view kFolderSeparators = u"/\\";

}  // namespace

bool IsImageBlockName(std::u16string_view nam) {
  // Both markers are looked for anywhere in the name, in either order.
  return StrPos0(kAttributeMarker, nam) >= 0 && StrPos0(kImageMarker, nam) >= 0;
}

std::u16string ImageFileNamePart(std::u16string_view nam) {
  if (!IsImageBlockName(nam)) return {};
  const int k = StrPos0(kImageMarker, nam);
  std::u16string name = StrFrom(nam, k + static_cast<int>(kImageMarker.size()));
  const int further = StrPos0(kFurtherMarker, name);
  // Example: "$$ATRU$$$$画像$$dir$$pic.bmp" leaves "dir$$pic.bmp" after the image marker, then
  // "pic.bmp".
  if (further >= 0) name = StrFrom(name, further + static_cast<int>(kFurtherMarker.size()));
  return name;
}

// A relative name whose every part is a plain name: no root, no drive, no
// "." or "..", no empty part and no NUL.
bool IsSafeRelativeName(std::u16string_view name) {
  if (name.empty() || name.find(u'\0') != std::u16string_view::npos) return false;
  if (name.size() >= 2 && name[1] == u':') return false;  // a drive letter
  std::size_t start = 0;
  while (true) {
    const std::size_t end = name.find_first_of(kFolderSeparators, start);
    // When no separator follows, end is npos, end - start wraps around and substr takes the rest,
    // so the last part is checked too.
    const std::u16string_view part = name.substr(start, end - start);
    // An empty part refuses a leading, trailing or doubled separator, and so a root.
    if (part.empty() || part == u"." || part == u"..") return false;
    if (end == std::u16string_view::npos) return true;
    start = end + 1;
  }
}

std::u16string ImageFileNameOfBlock(std::u16string_view nam) {
  std::u16string name = ImageFileNamePart(nam);
  return IsSafeRelativeName(name) ? name : std::u16string();
}

std::u16string ImageReferenceName(std::u16string_view nam) {
  const std::u16string name = ImageFileNamePart(nam);
  if (IsSafeRelativeName(name)) return name;
  // An unsafe "../a/b.png" keeps "b.png"; an empty name stays empty.
  const size_t folderEnd = name.find_last_of(kFolderSeparators);
  return folderEnd == std::u16string::npos ? name : name.substr(folderEnd + 1);
}

}  // namespace tesmar
