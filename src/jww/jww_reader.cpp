#include "jww/jww_reader.h"

#include "jww/jww_reader_parts.h"

namespace tesmar {

namespace {

constexpr int32_t kFirstVersionWithImages = 700;

void ReadImages(JwwArchiveReader& r, std::vector<JwwReadImage>& out) {
  ReadCursor& in = r.in();
  const uint32_t count = in.U32();
  for (uint32_t i = 0; i < count && in.ok(); ++i) {
    JwwReadImage image;
    image.name = r.String();
    image.size = in.I32();
    if (in.ok() && image.size < 0) in.Fail("negative image size");
    image.offset = in.offset();
    in.Bytes(static_cast<size_t>(image.size < 0 ? 0 : image.size));
    if (in.ok()) out.push_back(std::move(image));
  }
}

}  // namespace

JwwReadResult ReadJwwFile(std::string_view bytes) {
  JwwReadResult result;
  JwwArchiveReader reader(bytes);
  ReadCursor& in = reader.in();
  ReadJwwHeader(reader, result.contents);
  if (in.ok()) ReadJwwEntityList(reader, result.contents.entities);
  if (in.ok()) ReadJwwBlockDefinitions(reader, result.contents.blocks);
  if (in.ok() && result.contents.version >= kFirstVersionWithImages)
    ReadImages(reader, result.contents.images);
  result.contents.utf16Strings = reader.utf16();
  result.contents.mixedStringForms = reader.mixedForms();
  if (in.ok() && in.remaining() > 0)
    in.Fail(std::to_string(in.remaining()) + " bytes left over after the last part");
  result.ok = in.ok();
  result.errorOffset = in.errorOffset();
  result.error = in.error();
  return result;
}

}  // namespace tesmar
