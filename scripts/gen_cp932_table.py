#!/usr/bin/env python3
"""Generates src/common/generated/cp932_table.cpp: code page 932 as Windows
converts it.

Input: a code page file in the binary NLS form that Windows itself uses for
code page conversions (c_932.nls). Debian's package libwine ships one, built
from Microsoft's published best-fit table for code page 932
(/usr/share/wine/nls/c_932.nls):

    apt-get download libwine
    dpkg-deb --fsys-tarfile libwine_*.deb | tar -x ./usr/share/wine/nls/c_932.nls
    python3 scripts/gen_cp932_table.py usr/share/wine/nls/c_932.nls \
        > src/common/generated/cp932_table.cpp

The file holds the byte-to-character table (single bytes, and one row of 256
trail bytes per lead byte, undefined codes given as the code page's default
character U+30FB) and the character-to-byte table with Windows' best-fit
choices; unmapped characters are given as '?'.

What is written: the single-byte row, the trail bytes 0x40..0xFC of each lead
byte (every other trail byte reads as U+30FB, which the script checks), and
the writing choices that the C++ side cannot derive by itself. The C++ side
builds its writing table by letting every defined code, in ascending order,
claim its character, and then applying the listed choices; the script checks
that this rebuilds Windows' table for all 65536 UTF-16 units.

As a second source, every defined code is checked against Python's cp932
codec, whose tables come from Microsoft's CP932 mapping.
"""

import struct
import sys

LEAD_RANGES = ((0x81, 0x9F), (0xE0, 0xFC))
FIRST_TRAIL, LAST_TRAIL = 0x40, 0xFC
UNICODE_DEFAULT = 0x30FB
DEFAULT_BYTE = 0x3F


def lead_bytes():
    return [b for lo, hi in LEAD_RANGES for b in range(lo, hi + 1)]


def read_nls(path):
    """Returns (single, double, write): single[b], double[lead][trail], write[u]."""
    data = open(path, "rb").read()
    words = struct.unpack("<%dH" % (len(data) // 2), data)
    header_words, codepage, max_char_size, default_char, unicode_default = words[:5]
    if (header_words, codepage, max_char_size) != (13, 932, 2):
        sys.exit("not the code page file of code page 932")
    if (default_char, unicode_default) != (DEFAULT_BYTE, UNICODE_DEFAULT):
        sys.exit("unexpected default characters")
    lead_field = bytes(data[14:26]).rstrip(b"\0")
    if list(lead_field) != [b for r in LEAD_RANGES for b in r]:
        sys.exit("unexpected lead byte ranges")
    write_start = 13 + words[13] + 1
    single = list(words[14:270])
    pos = 270
    if words[pos]:  # an optional table of glyph characters
        pos += 256
    pos += 1
    if words[pos] == 0:
        sys.exit("no double-byte table")
    offsets_at = pos + 1
    offsets = words[offsets_at:offsets_at + 256]
    double = {}
    for lead in range(256):
        if offsets[lead]:
            row = offsets_at + offsets[lead]
            double[lead] = list(words[row:row + 256])
    if sorted(double) != lead_bytes():
        sys.exit("lead bytes of the table differ from the header")
    write = list(words[write_start:write_start + 0x10000])
    if len(write) != 0x10000:
        sys.exit("short writing table")
    return single, double, write


def check(single, double):
    for lead, row in double.items():
        for trail in range(256):
            if not FIRST_TRAIL <= trail <= LAST_TRAIL and row[trail] != UNICODE_DEFAULT:
                sys.exit("a trail byte outside 0x40..0xFC is defined")
    for b in range(256):
        if b in double:
            continue
        if bytes([b]).decode("cp932") != chr(single[b]):
            sys.exit("single byte %02X differs from Python's cp932" % b)
    for lead, row in double.items():
        for trail in range(FIRST_TRAIL, LAST_TRAIL + 1):
            try:
                theirs = ord(bytes([lead, trail]).decode("cp932"))
            except UnicodeDecodeError:
                theirs = UNICODE_DEFAULT
            if theirs != row[trail]:
                sys.exit("code %02X%02X differs from Python's cp932" % (lead, trail))


def derived_write_table(single, double):
    """What the C++ side derives before it applies the listed choices."""
    table = [DEFAULT_BYTE] * 0x10000
    claimed = [False] * 0x10000
    codes = [(b, single[b]) for b in range(256) if b not in double]
    for lead in lead_bytes():
        for trail in range(FIRST_TRAIL, LAST_TRAIL + 1):
            codes.append(((lead << 8) | trail, double[lead][trail]))
    for code, unit in sorted(codes):
        if unit != UNICODE_DEFAULT and not claimed[unit]:
            claimed[unit] = True
            table[unit] = code
    return table


def rows(values, per_line, width):
    out = []
    for i in range(0, len(values), per_line):
        out.append("    " + ", ".join("0x%0*X" % (width, v) for v in values[i:i + per_line]) + ",")
    return "\n".join(out)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_cp932_table.py c_932.nls > src/common/generated/cp932_table.cpp")
    single, double, write = read_nls(sys.argv[1])
    check(single, double)
    derived = derived_write_table(single, double)
    choices = [(u, write[u]) for u in range(0x10000) if derived[u] != write[u]]

    print("// Generated by scripts/gen_cp932_table.py from the code page 932 file of")
    print("// Windows' conversion tables; do not edit by hand.")
    print('#include "common/cp932_table.h"')
    print()
    print("namespace tesmar::cp932 {")
    print()
    print("const char16_t kSingleByte[256] = {")
    print(rows([0 if b in double else single[b] for b in range(256)], 8, 4))
    print("};")
    print()
    print("const char16_t kDoubleByte[kLeadCount][kTrailCount] = {")
    for lead in lead_bytes():
        print("  {  // lead byte 0x%02X" % lead)
        print(rows(double[lead][FIRST_TRAIL:LAST_TRAIL + 1], 8, 4))
        print("  },")
    print("};")
    print()
    print("const WriteChoice kWriteChoices[] = {")
    for unit, code in choices:
        print("    {0x%04X, 0x%04X}," % (unit, code))
    print("};")
    print()
    print("const std::size_t kWriteChoiceCount = sizeof(kWriteChoices) / sizeof(kWriteChoices[0]);")
    print()
    print("}  // namespace tesmar::cp932")


if __name__ == "__main__":
    main()
