// Life cycle of the document and its image list.
#include "jww/jww_data.h"

#include <type_traits>
#include <utility>

#include "common/files.h"
#include "common/text_codec.h"

namespace tesmar {

namespace {

// The header as DataInit leaves it: zero everywhere except the scales, which
// are 1, and the zoom-jump groups, which are -1.
TEntJwwHeader InitialHeader() {
  TEntJwwHeader h;
  h.dPrtBairitsu = 1.0;
  h.dMemoriHyoujiMin = 1.0;
  h.dMemoriX = 1.0;
  h.dMemoriY = 1.0;
  h.dBairitsu = 1.0;
  h.dHanniBairitsu = 1.0;
  for (int i = 1; i <= 8; ++i) {
    h.dZoomJumpBairitsu[i] = 1.0;
    h.nZoomJumpGLay[i] = -1;
  }
  return h;
}

// BindImageFolder + name, appended as text (the folder carries its own separator).
std::filesystem::path ImagePath(const std::filesystem::path& folder, const std::u16string& name) {
  std::filesystem::path path = folder;
  path += PathFromText(name);
  return path;
}

void DeleteIfPresent(const std::filesystem::path& path) {
  if (FileExistsSafe(path)) DeleteFileSafe(path);
}

}  // namespace

TJwwData::TJwwData() { DataInit(); }

TJwwData::~TJwwData() = default;

void TJwwData::DataInit() {
  FileOutOpt = 0;
  EntLgrp.clear();
  EntLay.clear();
  EntCol.clear();
  EntLtp1.clear();
  EntLtp2.clear();
  EntLtp3.clear();
  EntColS.clear();
  EntLtpS.clear();
  EntMoj.clear();
  EntNo.clear();
  EntLine.clear();
  EntEnko.clear();
  EntTen.clear();
  EntMoji.clear();
  EntSunpo.clear();
  EntSolid.clear();
  EntBlock.clear();
  EntBlockDef.clear();
  blockIndex_.Clear();
  EntBlockTree.clear();
  EntBlockNum = 0;
  Enthd = InitialHeader();
  BindImageInit();
}

void TJwwData::DataFree() {
  TakeEntityLists();  // freed as they go
  // Assigning an empty list hands its memory back, which clear() does not.
  BindImage = {};
  DataInit();
}

std::vector<std::shared_ptr<void>> TJwwData::TakeEntityLists() {
  std::vector<std::shared_ptr<void>> taken;
  const auto take = [&](auto& list) {
    using List = std::remove_reference_t<decltype(list)>;
    taken.push_back(std::make_shared<List>(std::move(list)));
    list = {};
  };
  take(EntNo);
  take(EntLine);
  take(EntEnko);
  take(EntTen);
  take(EntMoji);
  take(EntSunpo);
  take(EntSolid);
  take(EntBlock);
  take(EntBlockDef);
  blockIndex_.Clear();
  take(EntBlockTree);
  return taken;
}

void TJwwData::BindImageInit() { BindImage.clear(); }

void TJwwData::BindImageDeleteGzFile() {
  for (const TBindImageType& image : BindImage) {
    const std::filesystem::path name = PathFromText(image.Fname);
    if (ExtOf(name) == u".gz") DeleteIfPresent(ImagePath(BindImageFolder, image.Fname));
  }
}

void TJwwData::BindImageDeleteNonGzFile() {
  for (const TBindImageType& image : BindImage) {
    std::filesystem::path name = PathFromText(image.Fname);
    if (ExtOf(name) == u".gz") name = ChangeExt(name, u"");
    std::filesystem::path path = BindImageFolder;
    path += name;
    DeleteIfPresent(path);
  }
}

}  // namespace tesmar
