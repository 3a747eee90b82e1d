// The header section: FILE_DESCRIPTION, FILE_NAME and FILE_SCHEMA, stored in
// upper case.
#include <array>

#include "common/strings.h"
#include "sxf/sfc_line_keys.h"
#include "sxf/sfc_tokens.h"
#include "sxf/sxf_model.h"

namespace tesmar {

namespace {

std::vector<std::u16string> ReadHeaderList(std::u16string_view& rest) {
  std::vector<std::u16string_view> items;
  GetHeaderList(rest, items);
  return {items.begin(), items.end()};
}

std::u16string ReadQuoted(std::u16string_view& rest) { return std::u16string(GetQuotedStr(rest)); }

void ReadDescription(std::u16string_view rest, TSXFHeaderInfoDescriptionField& dsc) {
  dsc.txt = ReadHeaderList(rest);
  dsc.ver = ReadQuoted(rest);
}

void ReadFileName(std::u16string_view rest, TSXFHeaderInfoFilenameField& nam) {
  nam.name = ReadQuoted(rest);
  nam.date = ReadQuoted(rest);
  nam.txt1 = ReadHeaderList(rest);
  nam.txt2 = ReadHeaderList(rest);
  nam.api = ReadQuoted(rest);
  nam.app = ReadQuoted(rest);
  nam.txt3 = ReadQuoted(rest);
}

void ReadSchema(std::u16string_view rest, TSXFHeaderInfoFileschemaField& scm) {
  scm.txt = ReadHeaderList(rest);
}

// The first keyword found decides how a statement is read.
void ReadHeaderStatement(const std::u16string& statement, TSXFHeaderInfoField& info) {
  const std::u16string upper = StrUpper(statement);
  const std::u16string_view text(upper);
  constexpr std::array<std::u16string_view, 3> kKeywords = {u"FILE_DESCRIPTION", u"FILE_NAME",
                                                            u"FILE_SCHEMA"};
  for (std::size_t i = 0; i < kKeywords.size(); ++i) {
    const std::size_t at = text.find(kKeywords[i]);
    if (at == std::u16string_view::npos) continue;
    const std::size_t open = text.find(u'(', at + kKeywords[i].size());
    if (open == std::u16string_view::npos) return;
    const std::u16string_view rest = text.substr(open + 1);
    if (i == 0) ReadDescription(rest, info.Dsc);
    if (i == 1) ReadFileName(rest, info.Nam);
    if (i == 2) ReadSchema(rest, info.Scm);
    return;
  }
}

}  // namespace

void TSXFmodel::LoadSFC_SetHeaderInfo() {
  HeaderInfoStart = HeaderInfoEnd = -1;
  IsoHeader = false;
  std::u16string statement;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    const std::u16string_view line = buffer[i];
    switch (ClassifySfcLine(line)) {
      case SfcLineKind::kIso: IsoHeader = true; continue;
      case SfcLineKind::kHeader: HeaderInfoStart = static_cast<int32_t>(i); continue;
      case SfcLineKind::kEndSec: HeaderInfoEnd = static_cast<int32_t>(i); return;
      default: break;
    }
    statement.append(line);
    if (EndsHeaderStatement(line)) {
      ReadHeaderStatement(statement, HeaderInfo);
      statement.clear();
    }
  }
}

}  // namespace tesmar
