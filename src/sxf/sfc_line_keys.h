// Line keys: a line without blanks and control characters, in upper case,
// compared exactly with the section and block markers of an SFC file.
#pragma once

#include <string>
#include <string_view>

namespace tesmar {

enum class SfcLineKind {
  kOther,       // anything else, statement text included
  kEmpty,       // nothing but blanks
  kIso,         // "ISO-10303-21;"
  kHeader,      // "HEADER;"
  kData,        // "DATA;"
  kEndSec,      // "ENDSEC;"
  kBlockOpen,   // "/*SXF", "/*SXF3", "/*SXF3.1"
  kBlockClose,  // "SXF*/", "SXF3*/", "SXF3.1*/"
};

// The key of a line: StrUpper of StrNoBlank.
std::u16string SfcLineKey(std::u16string_view line);

// Classifies a line by its key without building the key of a long line,
// which can be no marker.
SfcLineKind ClassifySfcLine(std::u16string_view line);

// True when the line's key ends with ");", which completes a header statement.
bool EndsHeaderStatement(std::u16string_view line);

// Search key of a statement for the feature keywords, which are ASCII: the
// statement without blanks, in lower case. The key matches exactly where
// StrLower of StrNoBlank matches: ASCII letters and the two other characters
// whose lower case holds an ASCII letter are mapped; every other character
// can take part in no keyword and is kept as it is.
void BuildSearchKey(std::u16string_view statement, std::u16string& key);

}  // namespace tesmar
