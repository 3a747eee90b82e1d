// FileOut: the document written whole to a temporary file beside the target,
// which is renamed into place only when every byte was written.
#include <cerrno>
#include <cstring>
#include <new>
#include <random>
#include <string>

#include "common/files.h"
#include "common/platform.h"
#include "jww/jww_file_writer.h"
#include "jww/jww_write_rules.h"

namespace tesmar {

namespace {

constexpr int32_t kOptionLimit = 64;
constexpr int kTemporaryNameAttempts = 100;

bool HasFullTables(const TJwwData& d) {
  return d.EntLgrp.size() == kJwwLayerGroupCount && d.EntLay.size() == kJwwLayerCount &&
         d.EntCol.size() == kJwwPenCount && d.EntLtp1.size() == kJwwLineType1Count &&
         d.EntLtp2.size() == kJwwRandomLineCount && d.EntLtp3.size() == kJwwLineType3Count &&
         d.EntColS.size() == kJwwSxfColorCount && d.EntLtpS.size() == kJwwSxfLineTypeCount &&
         d.EntMoj.size() == kJwwTextTypeCount;
}

// A new file beside `target` that nobody else has opened; -1 on failure.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    std::filesystem::path candidate = target;
    candidate += ".tmp" + std::to_string(random() % 1000000000u);
    const int fd = CreateNewFile(candidate);
    if (fd >= 0) {
      created = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Writes the document; on failure `why` says what went wrong.
bool WriteToDescriptor(TJwwData& d, int32_t version, int fd, std::string& why) {
  FileDescriptorSink sink(fd);
  try {
    if (WriteJwwDocument(d, version, sink)) return true;
    why = sink.WriteErrno() != 0 ? std::strerror(sink.WriteErrno())
                                 : "the drawing or an image it embeds could not be written whole";
  } catch (const std::bad_alloc&) {
    why = "not enough memory";
  }
  return false;
}

}  // namespace

bool WriteJwwDocument(TJwwData& d, int32_t version, ByteSink& sink) {
  if (!HasFullTables(d)) return false;
  d.Enthd.jwID = u"JwwData.";
  JwwArchiveWriter out(sink, version, (d.FileOutOpt & kOptionUtf16Strings) != 0);
  WriteJwwHeader(out, d);
  WriteJwwDrawing(out, d);
  if (version >= kJwwVersionImages && !WriteJwwImages(out, d)) return false;
  return sink.Flush();
}

void TJwwData::SetFileOutOption(int32_t n) { FileOutOpt = n >= 0 && n < kOptionLimit ? n : 0; }

bool TJwwData::FileOut(const std::filesystem::path& FName, int32_t Ver) {
  FileOutError.clear();
  std::filesystem::path temporary;
  const int fd = CreateTemporaryBeside(FName, temporary);
  if (fd < 0) FileOutError = std::strerror(errno);
  bool written = fd >= 0 && WriteToDescriptor(*this, Ver, fd, FileOutError);
  if (fd >= 0 && !CloseFile(fd) && written) {
    FileOutError = std::strerror(errno);
    written = false;
  }
  std::error_code error;
  if (written) {
    std::filesystem::rename(temporary, FName, error);
    written = !error;
    if (error) FileOutError = error.message();
  }
  if (!written) {
    if (!temporary.empty()) std::filesystem::remove(temporary, error);
    // A failed write leaves nothing under the target's name.
    if (FileExistsSafe(FName)) DeleteFileSafe(FName);
  }
  return written;
}

}  // namespace tesmar
