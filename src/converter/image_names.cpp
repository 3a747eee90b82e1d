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
  return StrPos0(kAttributeMarker, nam) >= 0 && StrPos0(kImageMarker, nam) >= 0;
}

std::u16string ImageFileNamePart(std::u16string_view nam) {
  if (!IsImageBlockName(nam)) return {};
  const int k = StrPos0(kImageMarker, nam);
  std::u16string name = StrFrom(nam, k + static_cast<int>(kImageMarker.size()));
  const int further = StrPos0(kFurtherMarker, name);
  if (further >= 0) name = StrFrom(name, further + static_cast<int>(kFurtherMarker.size()));
  return name;
}

std::u16string ImageFileNameOfBlock(std::u16string_view nam) {
  std::u16string name = ImageFileNamePart(nam);
  const bool bare = !name.empty() && name != u"." && name != u".." &&
                    name.find_first_of(kFolderSeparators) == std::u16string::npos &&
                    name.find(u'\0') == std::u16string::npos;
  return bare ? name : std::u16string();
}

std::u16string ImageReferenceName(std::u16string_view nam) {
  const std::u16string name = ImageFileNamePart(nam);
  const size_t folderEnd = name.find_last_of(kFolderSeparators);
  return folderEnd == std::u16string::npos ? name : name.substr(folderEnd + 1);
}

}  // namespace tesmar
