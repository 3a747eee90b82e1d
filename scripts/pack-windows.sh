#!/usr/bin/env bash
# Packs the Windows programs of a cross build, the default settings file, the
# user guide (Japanese, then English), the licence and the third-party notices
# into one zip: BUILD_DIR/Tesmar-windows-x86_64.zip.
#
#   scripts/pack-windows.sh BUILD_DIR
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
zip_file="$build/Tesmar-windows-x86_64.zip"
stage="$build/package/Tesmar"

rm -rf "$build/package" "$zip_file"
mkdir -p "$stage"
for program in Tesmar TesmarSub TesmarBatch sfcdump jwwdump; do
  cp "$build/bin/$program.exe" "$stage/"
done
cp "$root/examples/Tesmar.dat" "$stage/Tesmar.dat"
# Notepad of older Windows versions wants CR LF line ends.
for text in packaging/windows/README.txt LICENSE THIRD-PARTY-NOTICES; do
  sed 's/$/\r/' "$root/$text" > "$stage/$(basename "$text")"
done
(cd "$build/package" && zip -q -X -r "$zip_file" Tesmar)
echo "packed: $zip_file"
zip -sf "$zip_file"
