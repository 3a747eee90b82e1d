// The image trailer of version 700: image files that texts of the drawing (or
// of written block definitions) refer to with "^@BM%temp%", embedded whole.
#include <cstdio>
#include <limits>
#include <memory>

#include "common/file_system.h"
#include "common/files.h"
#include "common/strings.h"
#include "common/text_codec.h"
#include "jww/jww_file_writer.h"

namespace tesmar {

namespace {

constexpr std::u16string_view kTempImageMarker = u"^@BM%temp%";
constexpr size_t kMinReferenceLength = 11;  // "longer than 10 characters"
constexpr size_t kCopyChunk = 2048;

std::filesystem::path ImagePath(const TJwwData& d, const TBindImageType& image) {
  std::filesystem::path path = d.BindImageFolder;
  path += PathFromText(image.Fname);
  return path;
}

// Marks the first image whose upper-cased name begins with the text's reference.
void MarkReferencedImage(std::u16string_view text, const std::vector<std::u16string>& upperNames,
                         std::vector<TBindImageType>& images) {
  if (text.size() < kMinReferenceLength || !text.starts_with(kTempImageMarker)) return;
  const size_t comma = text.find(u',', kTempImageMarker.size());
  if (comma == std::u16string_view::npos) return;
  const std::u16string reference =
      StrUpper(text.substr(kTempImageMarker.size(), comma - kTempImageMarker.size()));
  for (size_t i = 0; i < images.size(); ++i)
    if (upperNames[i].starts_with(reference)) {
      images[i].exf = true;
      return;
    }
}

// Sets the exf marks; returns how many images are marked.
uint32_t SelectImages(TJwwData& d) {
  for (TBindImageType& image : d.BindImage) image.exf = false;
  if (d.BindImage.empty()) return 0;
  std::vector<std::u16string> upperNames;
  for (const TBindImageType& image : d.BindImage) upperNames.push_back(StrUpper(image.Fname));
  auto scan = [&](const std::vector<TEntJwwNo>& order, const std::vector<TEntJwwMoji>& texts) {
    for (const TEntJwwNo& e : order)
      if (e.EntType == kJwwText && e.EntNo >= 0 && static_cast<size_t>(e.EntNo) < texts.size())
        MarkReferencedImage(texts[e.EntNo].str, upperNames, d.BindImage);
  };
  scan(d.EntNo, d.EntMoji);
  for (const TEntJwwBlockDef& def : d.EntBlockDef)
    if (def.ref_flag) scan(def.mNo, def.mMoji);

  uint32_t marked = 0;
  const bool binding = d.BindImageExp || d.BindImageExr;
  for (TBindImageType& image : d.BindImage) {
    if (image.exf && (!binding || !FileExistsSafe(ImagePath(d, image)))) image.exf = false;
    marked += image.exf ? 1 : 0;
  }
  return marked;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Name, size and bytes of one image; false when it cannot be read whole.
bool WriteImage(JwwArchiveWriter& out, const TJwwData& d, const TBindImageType& image) {
  std::unique_ptr<std::FILE, FileCloser> file(OpenFileForReading(ImagePath(d, image)));
  if (!file) return false;
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(ImagePath(d, image), error);
  if (error || size > static_cast<uintmax_t>(std::numeric_limits<int32_t>::max())) return false;
  out.PutString(image.Fname);
  out.sink().PutI32(static_cast<int32_t>(size));
  char chunk[kCopyChunk];
  uintmax_t left = size;
  while (left > 0) {
    const size_t want = left < kCopyChunk ? static_cast<size_t>(left) : kCopyChunk;
    if (std::fread(chunk, 1, want, file.get()) != want) return false;
    out.sink().PutBytes(std::string_view(chunk, want));
    left -= want;
  }
  return true;
}

}  // namespace

bool WriteJwwImages(JwwArchiveWriter& out, TJwwData& d) {
  const uint32_t count = SelectImages(d);
  out.sink().PutU32(count);
  for (const TBindImageType& image : d.BindImage)
    if (image.exf && !WriteImage(out, d, image)) return false;
  return true;
}

}  // namespace tesmar
