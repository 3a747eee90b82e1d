// FileOut: the document written as a new file, which appears at its name only
// when every byte is on the disk and never in place of another file.
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "common/new_file.h"
#include "jww/jww_file_writer.h"
#include "jww/jww_write_rules.h"

namespace tesmar {

namespace {

constexpr int32_t kOptionLimit = 64;

bool HasFullTables(const TJwwData& d) {
  return d.EntLgrp.size() == kJwwLayerGroupCount && d.EntLay.size() == kJwwLayerCount &&
         d.EntCol.size() == kJwwPenCount && d.EntLtp1.size() == kJwwLineType1Count &&
         d.EntLtp2.size() == kJwwRandomLineCount && d.EntLtp3.size() == kJwwLineType3Count &&
         d.EntColS.size() == kJwwSxfColorCount && d.EntLtpS.size() == kJwwSxfLineTypeCount &&
         d.EntMoj.size() == kJwwTextTypeCount;
}

// "the output would be N bytes, M past the budget of B bytes of one file".
std::string PastTheBudget(std::uint64_t bytes, std::uint64_t budget) {
  return "the output would be " + std::to_string(bytes) + " bytes, " +
         std::to_string(bytes - budget) + " past the budget of " + std::to_string(budget) +
         " bytes of one file";
}

// Writes the document; on failure `why` says what went wrong.
bool WriteToDescriptor(TJwwData& d, int32_t version, int fd, std::string& why) {
  FileDescriptorSink sink(fd, d.FileOutByteBudget);
  try {
    const bool written = WriteJwwDocument(d, version, sink);
    if (written && sink.PastBudget()) {
      why = PastTheBudget(sink.BytesHandedIn(), d.FileOutByteBudget);
      return false;
    }
    if (written) return true;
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
  const auto write = [&](int fd, std::string& why) {
    return WriteToDescriptor(*this, Ver, fd, why);
  };
  return WriteNewFile(FName, write, FileOutError);
}

}  // namespace tesmar
