#include "jww/jww_reader.h"

#include <unordered_set>
#include <variant>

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

// The first block insertion, at the top or inside a definition, whose number
// no definition of the file has; nullptr when every one names a definition.
const JwwReadEntity* InsertionWithoutDefinition(const JwwFileContents& contents) {
  std::unordered_set<uint32_t> numbers;
  for (const JwwReadBlockDef& def : contents.blocks) numbers.insert(def.nNumber);
  const auto missing = [&](const std::vector<JwwReadEntity>& entities) -> const JwwReadEntity* {
    for (const JwwReadEntity& e : entities) {
      const auto* insert = std::get_if<TEntJwwBlock>(&e.record);
      if (insert != nullptr && !numbers.count(insert->nNumber)) return &e;
    }
    return nullptr;
  };
  if (const JwwReadEntity* e = missing(contents.entities)) return e;
  for (const JwwReadBlockDef& def : contents.blocks)
    if (const JwwReadEntity* e = missing(def.entities)) return e;
  return nullptr;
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
  if (result.ok) {
    if (const JwwReadEntity* insert = InsertionWithoutDefinition(result.contents)) {
      result.ok = false;
      result.errorOffset = insert->offset;
      result.error = "block insertion of definition " +
                     std::to_string(std::get<TEntJwwBlock>(insert->record).nNumber) +
                     ", which the file does not hold";
    }
  }
  return result;
}

}  // namespace tesmar
