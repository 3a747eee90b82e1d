#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run again:
# apt-get is only called when something is missing.
set -euo pipefail

packages=(build-essential cmake make pkg-config libicu-dev
          libgtest-dev libgmock-dev googletest libbenchmark-dev
          # The launcher: Qt 6 Widgets and Test, the platform plugins (offscreen
          # for the tests, xcb for a desktop), Qt's own Japanese texts (standard
          # dialogs and buttons), libxcb for the key state, and a Japanese font
          # for its captions.
          qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libxcb1-dev fonts-ipafont-gothic
          # Its tests on a real X server: Xvfb, and XTEST to press keys.
          xvfb xauth libxcb-xtest0-dev
          # TesmarBatch: its command-line parser (header-only).
          libcli11-dev
          # The fuzzing targets: clang with its libFuzzer and sanitizer runtimes.
          clang libclang-rt-14-dev
          # The tests that make src/common/generated/ again: Python for its
          # code page script, and libwine for the code page 932 file it reads.
          python3 libwine)
# `install-deps.sh windows`: the cross compiler for the Windows build, Wine for
# its tests (GoogleTest is built from the googletest sources above) with its
# own fonts (the caption buttons), and zip (Xvfb comes with the launcher's tests).
if [ "${1:-}" = windows ]; then
  packages+=(mingw-w64 g++-mingw-w64-x86-64-posix wine64 fonts-wine zip)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages: ${missing[*]} (run as root to install them)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
