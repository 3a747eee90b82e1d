#!/usr/bin/env bash
# The Windows launcher and batch program under Wine against the Linux build:
#  - Tesmar.exe started with a drawing with a Japanese name on its command
#    line and "元ファイルのフォルダ" chosen (settings line 7) writes the JWW
#    file beside the input, byte for byte what the Linux converter writes with
#    the settings the window saved; closing the window (WM_CLOSE) writes
#    Tesmar.dat with 28 lines;
#  - TesmarBatch.exe converts a folder into the same files, by name and by
#    bytes, as the Linux TesmarBatch.
# Needs an X display for the window (xvfb-run).
#
#   tests/windows/front_ends.sh LINUX_BIN_DIR WINDOWS_BIN_DIR [WINE]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
linux_bin="$(cd "$1" && pwd)"
windows_bin="$(cd "$2" && pwd)"
wine="${3:-/usr/lib/wine/wine64}"
export WINEDEBUG=-all
# A Wine session left from programs run without this display (the comparison
# before) would take the window in; the next programs start a session of
# their own once it has ended.
"$(dirname "$wine")/wineserver" -w 2> /dev/null || true

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# Settings: the example's, with line 7 ("元ファイルのフォルダ") on.
awk 'BEGIN { ORS = "" } { line = $0; sub(/\r$/, "", line)
     if (NR == 7) line = "1"
     print line "\r\n" }' "$root/examples/Tesmar.dat" > "$work/beside.dat"

# --- The launcher window ---------------------------------------------------
mkdir -p "$work/win" "$work/linux" "$work/in/日本語の図面"
cp "$windows_bin/Tesmar.exe" "$windows_bin/TesmarSub.exe" "$work/win/"
cp "$work/beside.dat" "$work/win/Tesmar.dat"
cp "$linux_bin/TesmarSub" "$work/linux/"
input="$work/in/日本語の図面/配置図 第1案.sfc"
output="${input%.sfc}.jww"
cp "$root/examples/sample_drawing.sfc" "$input"

(cd "$work" && "$wine" win/Tesmar.exe "in\\日本語の図面\\配置図 第1案.sfc" > /dev/null 2>&1) &
launcher=$!
for _ in $(seq 1 240); do
  [ -f "$output" ] && break
  sleep 0.5
done
sleep 1  # the window writes its log line after the converter has ended
# Without /f, taskkill asks the process's windows to close (WM_CLOSE).
(cd "$work" && "$wine" taskkill /im Tesmar.exe > /dev/null 2>&1) || true
for _ in $(seq 1 60); do
  kill -0 "$launcher" 2> /dev/null || break
  sleep 0.5
done
if kill -0 "$launcher" 2> /dev/null; then
  fail "Tesmar.exe did not close on WM_CLOSE"
  kill "$launcher" 2> /dev/null || true
fi

if [ ! -f "$output" ]; then
  fail "Tesmar.exe wrote no output beside its input"
else
  # The Linux converter with the settings the window saved before its run.
  cp "$work/win/Tesmar.dat" "$work/linux/Tesmar.dat"
  (cd "$work" && linux/TesmarSub "$input" "$work/linux.jww" > /dev/null 2>&1) || true
  if cmp -s "$output" "$work/linux.jww"; then
    echo "identical ($(stat -c %s "$output") bytes): Tesmar.exe, command line"
  else
    fail "Tesmar.exe output differs from the Linux converter's: $(cmp "$output" "$work/linux.jww" 2>&1 | head -1)"
  fi
fi
lines="$(tr -d '\r' < "$work/win/Tesmar.dat" | sed '1s/^\xEF\xBB\xBF//' | wc -l)"
line7="$(tr -d '\r' < "$work/win/Tesmar.dat" | sed -n 7p)"
if [ "$lines" = 28 ] && [ "$line7" = 1 ]; then
  echo "Tesmar.dat as the window left it: 28 lines, line 7 = 1"
else
  fail "Tesmar.dat as the window left it: $lines lines, line 7 = '$line7'"
fi

# --- The batch program -----------------------------------------------------
mkdir -p "$work/batch-in/sub" "$work/batch-win" "$work/batch-linux"
n=0
while IFS= read -r -d '' f; do
  n=$((n + 1))
  cp "$f" "$work/batch-in/図面$n.sfc"
done < <(find "$root/tests/data" -iname '*.sfc' -print0 | sort -z)
cp "$root/examples/sample_drawing.sfc" "$work/batch-in/sample_drawing.sfc"
cp "$root/examples/sample_drawing.sfc" "$work/batch-in/sub/図面1.sfc"  # a name clash
cp "$windows_bin/TesmarBatch.exe" "$windows_bin/TesmarSub.exe" "$work/batch-win/"
cp "$linux_bin/TesmarBatch" "$linux_bin/TesmarSub" "$work/batch-linux/"
cp "$root/examples/Tesmar.dat" "$work/batch-win/"
cp "$root/examples/Tesmar.dat" "$work/batch-linux/"
(cd "$work" && "$wine" batch-win/TesmarBatch.exe -r -j 2 -o out-win batch-in > batch-win.log 2>&1) ||
  fail "TesmarBatch.exe: exit status $? ($(tail -3 "$work/batch-win.log" | tr -d '\r'))"
(cd "$work" && batch-linux/TesmarBatch -r -j 2 -o out-linux batch-in > batch-linux.log 2>&1) ||
  fail "TesmarBatch (Linux): exit status $?"
win_names="$(cd "$work/out-win" 2> /dev/null && ls | sort)"
linux_names="$(cd "$work/out-linux" && ls | sort)"
if [ "$win_names" != "$linux_names" ] || [ -z "$linux_names" ]; then
  fail "TesmarBatch outputs differ by name: [$win_names] vs [$linux_names]"
else
  for name in $linux_names; do
    if cmp -s "$work/out-win/$name" "$work/out-linux/$name"; then
      echo "identical ($(stat -c %s "$work/out-linux/$name") bytes): TesmarBatch.exe $name"
    else
      fail "TesmarBatch.exe $name differs from the Linux batch's"
    fi
  done
fi

echo "front ends: $failures failed"
[ "$failures" -eq 0 ]
