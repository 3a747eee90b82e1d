// The converter's run: start-up, the three checks, the conversion pipeline for
// one file and shut-down. The log lines go to the given stream as they are
// added; every failure also says why, in one line on the error stream.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/left_out.h"
#include "common/settings_file.h"
#include "converter/partial_drawing_table.h"
#include "jww/jww_data.h"

namespace tesmar {

namespace fs = std::filesystem;

class TSXFmodel;

class TForm1 : public SettingsFields {
 public:
  TForm1(std::ostream& log, std::ostream& errors, fs::path exeFile);
  ~TForm1();

  // Settings, command-line log lines, JWW document and work folder.
  void FormCreate(const std::vector<std::string>& arguments);
  // The checks and, when they pass, the conversion.
  void FormShow();
  // Releases the document and removes an empty work folder.
  void FormClose();

  void ReadDatFile(const fs::path& path);
  void Proc(const fs::path& src, const fs::path& dst);
  // Build the document, release the model and write the document.
  bool Proc1(const fs::path& dst);
  bool Proc2(const fs::path& dst);
  // Copies the images the model's block definitions name from beside src to
  // beside dst.
  void Proc3(const fs::path& src, const fs::path& dst);
  void JwInit();
  void JwFine();
  static void JwwDataFree(TJwwData& JW);

  const std::vector<std::string>& Memo1() const { return memo_; }
  // True when this run wrote the output (an output that was there before does not count).
  bool WroteOutput() const;
  const fs::path& ExePath() const { return exePath_; }
  // What the last conversion left out (reported after a successful one).
  const LeftOut& LeftOutOfRun() const { return leftOut_; }

  std::unique_ptr<TJwwData> JWW1;
  int32_t ExpBlkNum = 0;
  std::vector<TExpBlockField> ExpBlk;
  int32_t ExpBlkIdx = 0;

 private:
  void AddLog(const std::string& line);
  // "TesmarSub: " and the reason, on the error stream.
  void ReportFailure(const std::string& reason);
  fs::path SettingsPath() const;
  int CountPassedChecks(const fs::path& src, const fs::path& dst);
  // Runs Proc and reports an error that escapes it.
  void ProcGuarded(const fs::path& src, const fs::path& dst);
  // The document built from the model (with the partial drawings exploded or
  // not) by a mapping that has ended on return; the version to write.
  int32_t BuildDocument(bool explodePartialDrawings);
  // Releases the model, writes the document and empties it.
  bool WriteBuiltDocument(const fs::path& dst, int32_t version);
  // Takes the image names Proc3 needs and gives the model up.
  void ReleaseModelBeforeWriting();
  // Empties the document once it is written (JwwDataFree).
  void ReleaseDocument();

  std::ostream& log_;
  std::ostream& errors_;
  fs::path exeFile_;
  fs::path exePath_;
  std::vector<std::string> arguments_;
  std::vector<std::string> memo_;
  bool converted_ = false;  // this run wrote the output
  std::string writeError_;  // why the last Proc1 or Proc2 wrote nothing
  LeftOut leftOut_;
  // Refuses a file that holds nothing of an SFC drawing; counts an empty one.
  bool AcceptReadDrawing(const fs::path& src);

  // An image Proc3 copies, and the copies named by the model (ImageCopies),
  // taken before the model is freed.
  struct ImageCopy {
    fs::path source, target;
  };
  std::vector<ImageCopy> ImageCopies(const fs::path& src, const fs::path& dst) const;
  // The number of images not copied; an entry without a source stands for a
  // name that was refused.
  static uint64_t CopyImages(const std::vector<ImageCopy>& copies);
  std::vector<ImageCopy> imageCopies_;
};

}  // namespace tesmar
