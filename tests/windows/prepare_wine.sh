#!/usr/bin/env bash
# Prepares the Wine prefix ($WINEPREFIX) of the Windows tests: made once, and
# the fonts of a Japanese Windows mapped to the Japanese font installed here
# (IPAGothic), so that the window's captions render as they do on Windows.
#
#   tests/windows/prepare_wine.sh [WINE]
set -euo pipefail

wine="${1:-/usr/lib/wine/wine64}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$wine" wineboot --init > /dev/null 2>&1 || true
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for face in "ＭＳ ゴシック" "MS Gothic" "ＭＳ Ｐゴシック" "MS PGothic" "MS UI Gothic" \
              "Meiryo UI" "Yu Gothic UI" "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2"; do
    printf '"%s"="IPAGothic"\r\n' "$face"
  done
} | iconv -f UTF-8 -t UTF-16 > "$work/fonts.reg"
(cd "$work" && "$wine" regedit /S fonts.reg > /dev/null 2>&1)
"$(dirname "$wine")/wineserver" -w 2> /dev/null || true
