/*
 * Builds the Japanese status lines shown during a run: counts as digits, and the current file by
 * its name without folder.
 */
#include "runs/run_status_text.h"

#include "common/files.h"
#include "common/text_codec.h"

namespace tesmar::runs {

namespace {

// to_string yields ASCII digits only, so widening each char to char16_t keeps them exact.
std::u16string Number(std::size_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string RunProgressText(const RunProgress& progress) {
  std::u16string text = u"変換中 " + Number(progress.file) + u"/" + Number(progress.files) +
                        u"：" + TextFromPath(progress.path.filename());
  if (progress.waiting > 0) text += u"（ほか " + Number(progress.waiting) + u" 件待ち）";
  return text;
}

std::u16string ClosingText(std::size_t filesDropped) {
  std::u16string text = u"変換中のファイルが終わりしだい閉じます";
  if (filesDropped > 0) text += u"（残り " + Number(filesDropped) + u" 件は変換しません）";
  return text;
}

}  // namespace tesmar::runs
