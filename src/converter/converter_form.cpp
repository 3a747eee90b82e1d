#include "converter/converter_form.h"

#include <exception>
#include <new>
#include <string>

#include "common/command_line.h"
#include "common/files.h"
#include "common/text_codec.h"
#include "converter/image_names.h"
#include "jww/pen_attributes.h"
#include "sxf/sxf_model.h"

namespace tesmar {

namespace {

constexpr int kAllChecksPassed = 3;

}  // namespace

TForm1::TForm1(std::ostream& log, std::ostream& errors, fs::path exeFile)
    : log_(log), errors_(errors), exeFile_(std::move(exeFile)), exePath_(FolderOf(exeFile_)) {}

TForm1::~TForm1() = default;

void TForm1::AddLog(const std::string& line) {
  memo_.push_back(line);
  log_ << line << '\n' << std::flush;
}

void TForm1::ReportFailure(const std::string& reason) {
  errors_ << "TesmarSub: " << reason << '\n' << std::flush;
}

fs::path TForm1::SettingsPath() const {
  fs::path path = exePath_;
  path += "Tesmar.dat";
  return path;
}

void TForm1::FormCreate(const std::vector<std::string>& arguments) {
  arguments_ = arguments;
  ReadDatFile(SettingsPath());
  memo_.clear();
  AddLog(Utf8FromPath(exeFile_));
  for (const auto& argument : arguments_) AddLog(argument);
  JwInit();
  SXF1.reset();
  ExpBlkNum = 0;
  ExpBlkIdx = 0;
  ExpBlk.clear();
}

void TForm1::ReadDatFile(const fs::path& path) {
  static_cast<SettingsFields&>(*this) = ConverterDefaults(exePath_);
  std::vector<std::u16string> lines;
  if (LoadSettingsLines(path, lines)) ApplySettingsLines(*this, lines);
}

int TForm1::CountPassedChecks(const fs::path& src, const fs::path& dst) {
  struct Check {
    bool passed;
    const char* ok;
    const char* ng;
    std::string failure;
  };
  const Check checks[] = {
      {FileExistsSafe(SettingsPath()), "CHECK1:OK", "CHECK1:NG",
       "no settings file: " + Utf8FromPath(SettingsPath())},
      {FileExistsSafe(src), "CHECK4:OK", "CHECK4:NG", "no such input file: " + Utf8FromPath(src)},
      {!FileExistsSafe(dst), "CHECK5:OK", "CHECK5:NG",
       "the output exists already and is left as it is: " + Utf8FromPath(dst)},
  };
  int passed = 0;
  for (const auto& check : checks) {
    AddLog(check.passed ? check.ok : check.ng);
    passed += check.passed ? 1 : 0;
  }
  for (const auto& check : checks)
    if (!check.passed) ReportFailure(check.failure);
  return passed;
}

void TForm1::FormShow() {
  if (arguments_.size() != 2) {
    ReportFailure("usage: TesmarSub INPUT.sfc OUTPUT.jww");
    return;
  }
  const fs::path src = PathFromUtf8(arguments_[0]);
  const fs::path dst = PathFromUtf8(arguments_[1]);
  int passed = CountPassedChecks(src, dst);
  if (passed == kAllChecksPassed && SplSepNum == 0) {
    ReportFailure(Utf8FromPath(SettingsPath()) +
                  ": line 20 (pieces per spline interval) is 0 or no number, which stops every "
                  "conversion");
    passed = 0;
  }
  // An existing output is left as it is: the failed check already stops the run.
  if (passed != kAllChecksPassed) return;
  ProcGuarded(src, dst);
  if (WroteOutput()) leftOut_.Report(errors_, "TesmarSub");
}

bool TForm1::WroteOutput() const {
  // A file at the name that this run did not put there is no output of it.
  return converted_ && arguments_.size() == 2 && FileExistsSafe(PathFromUtf8(arguments_[1]));
}

void TForm1::ProcGuarded(const fs::path& src, const fs::path& dst) {
  // The output appears only complete, so a failure leaves nothing to remove:
  // a file at its name now is another program's.
  try {
    Proc(src, dst);
  } catch (const std::bad_alloc&) {
    SXFmodelFree();
    ReportFailure("converting " + Utf8FromPath(src) + " failed: not enough memory");
  } catch (const std::exception& error) {
    SXFmodelFree();
    ReportFailure("converting " + Utf8FromPath(src) + " failed: " + error.what());
  }
}

void TForm1::Proc(const fs::path& src, const fs::path& dst) {
  if (!FileExistsSafe(src)) {
    ReportFailure("no such input file: " + Utf8FromPath(src));
    return;
  }
  if (ExtOf(src) != u".sfc") {
    ReportFailure(Utf8FromPath(src) + " is not an .sfc file");
    return;
  }
  JwwDataFree(*JWW1);
  SXFmodelCreate();
  const uint64_t defaultedBefore = ShiftJisCharactersDefaulted();
  if (!SXF1->LoadSFC(src, dst, cb2)) {
    ReportFailure("cannot read " + Utf8FromPath(src) + ": " + SXF1->ReadError);
    SXFmodelFree();
    return;
  }
  if (!AcceptReadDrawing(src)) return;
  // The mapping reads the model only: the decoded lines, the run's largest
  // buffer, are given back before the JWW document fills.
  SXF1->buffer.release();
  // Proc1 and Proc2 empty the document, so its reason is taken from the run.
  const bool written = ch4 ? Proc2(dst) : Proc1(dst);
  converted_ = written;
  if (!written) ReportFailure("cannot write " + Utf8FromPath(dst) + ": " + writeError_);
  Proc3(src, dst);
  SXFmodelFree();
  leftOut_.Add(LeftOutKind::kUnencodableCharacter, ShiftJisCharactersDefaulted() - defaultedBefore);
}

bool TForm1::AcceptReadDrawing(const fs::path& src) {
  leftOut_.Clear();
  if (SXF1->FeatureStatements == 0) {
    if (!SXF1->IsoHeader) {
      ReportFailure(Utf8FromPath(src) +
                    " is not an SFC drawing: it has no ISO-10303-21 header and no feature");
      SXFmodelFree();
      return false;
    }
    leftOut_.Add(LeftOutKind::kEmptyDrawing);
  }
  leftOut_.AddAll(SXF1->leftOut);
  return true;
}

void TForm1::FormClose() {
  ExpBlk.clear();
  JwFine();
}

void TForm1::JwInit() {
  InitGraAtt();
  JWW1 = std::make_unique<TJwwData>();
  JWW1->BindImageExp = true;
  JWW1->BindImageExr = true;
  fs::path folder = exePath_;
  folder += "TEMP";
  if (!FolderExistsSafe(folder)) MakeFolders(folder);
  JWW1->BindImageFolder = AddPathDelimiter(folder);
}

void TForm1::JwFine() {
  if (!JWW1) return;
  RemoveFolderSafe(JWW1->BindImageFolder);  // fails, as wanted, while it holds files
  JWW1.reset();
}

void TForm1::JwwDataFree(TJwwData& JW) {
  JW.BindImageDeleteGzFile();
  JW.BindImageDeleteNonGzFile();
  JW.DataFree();
  JW.BindImageInit();
}

void TForm1::Proc3(const fs::path& src, const fs::path& dst) {
  // Proc takes the names before it frees the model; without a model they
  // are the ones it took.
  if (SXF1) imageCopies_ = ImageCopies(src, dst);
  leftOut_.Add(LeftOutKind::kImageNotCopied, CopyImages(imageCopies_));
  imageCopies_.clear();
}

std::vector<TForm1::ImageCopy> TForm1::ImageCopies(const fs::path& src,
                                                   const fs::path& dst) const {
  std::vector<ImageCopy> copies;
  if (!SXF1) return copies;
  const auto& defs = SXF1->EntBlkDef;
  for (std::size_t i = 0; i + 1 < defs.size(); ++i) {
    if (defs[i].eNo.empty() || !IsImageBlockName(defs[i].nam)) continue;
    const std::u16string name = ImageFileNameOfBlock(defs[i].nam);
    if (name.empty()) {
      // A name that could leave the folders: refused, and counted as not copied.
      if (!ImageFileNamePart(defs[i].nam).empty()) copies.push_back({});
      continue;
    }
    const fs::path relative = PathFromText(name).make_preferred();
    copies.push_back({FolderOf(src) / relative, FolderOf(dst) / relative});
  }
  return copies;
}

uint64_t TForm1::CopyImages(const std::vector<ImageCopy>& copies) {
  uint64_t notCopied = 0;
  for (const ImageCopy& copy : copies) {
    // Into a sub-folder of the output's only where the user has made it.
    const bool copied = !copy.source.empty() && FileExistsSafe(copy.source) &&
                        !FileExistsSafe(copy.target) &&
                        FolderExistsSafe(copy.target.parent_path()) &&
                        CopyFileWithTimes(copy.source, copy.target);
    notCopied += copied ? 0 : 1;
  }
  return notCopied;
}

}  // namespace tesmar
