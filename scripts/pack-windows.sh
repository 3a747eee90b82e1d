#!/usr/bin/env bash
# Packs the Windows programs of a cross build, the default settings file and
# the short user guide into one zip: BUILD_DIR/Tesmar-windows-x86_64.zip.
#
#   scripts/pack-windows.sh BUILD_DIR
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
zip_file="$build/Tesmar-windows-x86_64.zip"
stage="$build/package/Tesmar"

rm -rf "$build/package" "$zip_file"
mkdir -p "$stage"
for program in TesmarSub sfcdump jwwdump; do
  cp "$build/bin/$program.exe" "$stage/"
done
cp "$root/examples/Tesmar.dat" "$stage/Tesmar.dat"
# Notepad of older Windows versions wants CR LF line ends.
sed 's/$/\r/' "$root/packaging/windows/README.txt" > "$stage/README.txt"
(cd "$build/package" && zip -q -X -r "$zip_file" Tesmar)
echo "packed: $zip_file"
zip -sf "$zip_file"
