#!/usr/bin/env bash
# Converts every fixture drawing and the example with the Linux build and with
# the Windows build under Wine, from the same relative paths in one work
# folder, and compares the JWW files byte for byte. Every drawing is also
# converted under a Japanese file name in a Japanese folder, and the whole set
# once more with other settings (UTF-8 input, the other file version, partial
# drawings exploded). A drawing that shows an image with a Japanese name checks
# that both builds copy the image beside the output with its last-write time.
#
#   tests/windows/compare_builds.sh LINUX_BIN_DIR WINDOWS_BIN_DIR [WINE]
#
# Exit status 0 only when every pair of outputs is identical and each build
# wrote every output the other wrote.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
linux_bin="$(cd "$1" && pwd)"
windows_bin="$(cd "$2" && pwd)"
wine="${3:-/usr/lib/wine/wine64}"
export WINEDEBUG=-all
export WINEPREFIX="${WINEPREFIX:-$root/build-windows/wine-prefix}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The inputs, under their own names and under Japanese ones.
mkdir -p "$work/in" "$work/in/日本語の図面"
inputs=()
add_input() {  # source file, relative name in the work folder
  cp "$1" "$work/in/$2"
  inputs+=("in/$2")
}
n=0
while IFS= read -r -d '' f; do
  n=$((n + 1))
  add_input "$f" "$(basename "$f")"
  add_input "$f" "日本語の図面/図面${n}_配置図.sfc"
done < <(find "$root/tests/data" -iname '*.sfc' -print0 | sort -z)
add_input "$root/examples/sample_drawing.sfc" sample_drawing.sfc
add_input "$root/examples/sample_drawing.sfc" "日本語の図面/サンプル図面.SFC"
# A drawing that shows an image with a Japanese name: the image is copied
# beside each output with its last-write time.
cat > "$work/image_drawing.txt" <<'SFC'
ISO-10303-21;
HEADER;
FILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');
FILE_NAME('t.sfc','2026-1-1T00:00:00',(''),(''),'x','y','');
FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));
ENDSEC;
DATA;
/*SXF
#10 = layer_feature(\'図枠\','1')
SXF*/
/*SXF
#20 = line_feature('1','1','1','1','0','0','10','10')
SXF*/
/*SXF
#30 = sfig_org_feature(\'$$ATRU$$$$画像$$写真.png\','3')
SXF*/
/*SXF
#40 = line_feature('1','1','1','1','0','0','100','50')
SXF*/
/*SXF
#50 = drawing_sheet_feature(\'図面\','3','1','420','297')
SXF*/
ENDSEC;
END-ISO-10303-21;
SFC
sed 's/$/\r/' "$work/image_drawing.txt" | iconv -f UTF-8 -t CP932 > "$work/image_drawing.sfc"
add_input "$work/image_drawing.sfc" "日本語の図面/写真つき図面.sfc"
printf 'PNG\r\n\032bytes\n' > "$work/in/日本語の図面/写真.png"
touch -d '2011-03-04 05:06:07' "$work/in/日本語の図面/写真.png"
image_time="$(stat -c %Y "$work/in/日本語の図面/写真.png")"

samples="$root/../shared/samples"
if [ -d "$samples" ]; then
  while IFS= read -r -d '' f; do add_input "$f" "$(basename "$f")"; done \
    < <(find "$samples" -maxdepth 1 -iname '*.sfc' -print0 | sort -z)
fi

# Each build from a folder of its own with its own copy of the settings file.
settings_variant() {  # name, settings file
  local name="$1" dat="$2"
  mkdir -p "$work/linux-$name" "$work/windows-$name"
  cp "$linux_bin/TesmarSub" "$work/linux-$name/"
  cp "$windows_bin/TesmarSub.exe" "$work/windows-$name/"
  cp "$dat" "$work/linux-$name/Tesmar.dat"
  cp "$dat" "$work/windows-$name/Tesmar.dat"
}
settings_variant default "$root/examples/Tesmar.dat"
# Lines 16 (input encoding), 17 (file version) and 26 (explode partial drawings) set to 1.
awk 'BEGIN { ORS = "" } { line = $0; sub(/\r$/, "", line)
     if (NR == 16 || NR == 17 || NR == 26) line = "1"
     print line "\r\n" }' "$root/examples/Tesmar.dat" > "$work/other.dat"
settings_variant other "$work/other.dat"

identical=0
failures=0
both_failed=0
cd "$work"
for variant in default other; do
  for input in "${inputs[@]}"; do
    rel="${input#in/}"
    out="${rel%.*}.jww"
    mkdir -p "$(dirname "out-linux-$variant/$out")" "$(dirname "out-windows-$variant/$out")"
    "./linux-$variant/TesmarSub" "$input" "out-linux-$variant/$out" > /dev/null 2>&1 || true
    "$wine" "./windows-$variant/TesmarSub.exe" "$input" "out-windows-$variant/$out" \
      > /dev/null 2>&1 || true
    a="out-linux-$variant/$out"
    b="out-windows-$variant/$out"
    if [ ! -f "$a" ] && [ ! -f "$b" ]; then
      echo "both builds wrote nothing: $variant $rel"
      both_failed=$((both_failed + 1))
    elif [ ! -f "$a" ] || [ ! -f "$b" ]; then
      echo "DIFFERENT: $variant $rel: only one build wrote it" >&2
      failures=$((failures + 1))
    elif cmp -s "$a" "$b"; then
      echo "identical ($(stat -c %s "$a") bytes): $variant $rel"
      identical=$((identical + 1))
    else
      echo "DIFFERENT: $variant $rel: $(cmp "$a" "$b" 2>&1 | head -1)" >&2
      failures=$((failures + 1))
    fi
  done
done

# (With the other settings the Shift-JIS drawing is read as UTF-8, so its
# image name is not found; only the default settings copy it.)
for variant in default; do
  for build in linux windows; do
    copy="out-$build-$variant/日本語の図面/写真.png"
    if ! cmp -s "$copy" "in/日本語の図面/写真.png" || [ "$(stat -c %Y "$copy")" != "$image_time" ]; then
      echo "DIFFERENT: $build $variant: the image was not copied whole with its time" >&2
      failures=$((failures + 1))
    fi
  done
done
echo "image copied with its time by both builds: $([ "$failures" -eq 0 ] && echo yes || echo no)"

# The dump tools read the same files the same way (Windows writes CR LF to a
# text stream; the lines are compared without it).
for tool_input in "in/sample_drawing.sfc" "in/日本語の図面/サンプル図面.SFC"; do
  diff <("$linux_bin/sfcdump" "$tool_input") \
       <("$wine" "$windows_bin/sfcdump.exe" "$tool_input" | tr -d '\r') > /dev/null ||
    { echo "DIFFERENT: sfcdump $tool_input" >&2; failures=$((failures + 1)); }
done
jww="out-linux-default/日本語の図面/サンプル図面.jww"
diff <("$linux_bin/jwwdump" "$jww") <("$wine" "$windows_bin/jwwdump.exe" "$jww" | tr -d '\r') \
  > /dev/null || { echo "DIFFERENT: jwwdump $jww" >&2; failures=$((failures + 1)); }

echo "compared: $identical identical, $failures different, $both_failed written by neither"
[ "$failures" -eq 0 ] && [ "$identical" -gt 0 ]
