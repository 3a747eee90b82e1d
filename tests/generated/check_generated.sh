#!/usr/bin/env bash
# Makes one committed generated source again, into the build folder, and
# compares the two byte for byte: a table edited by hand, or a generator
# changed without its table made again, fails here.
#
#   check_generated.sh [--needs FILE] [--source-tag REGEX] COMMITTED OUTPUT GENERATOR [ARG...]
#
# --needs FILE       the generator's source data; when it is absent the check
#                    is skipped (exit status 77), saying so.
# --source-tag REGEX what a table's first line records of the source data it
#                    was made from (such as "ICU 72.1"): a table made here from
#                    other source data than the committed one's cannot be the
#                    same, so the check is skipped, naming both.
set -euo pipefail

needs=
tag=
while [ $# -gt 0 ]; do
  case "$1" in
    --needs) needs=$2; shift 2 ;;
    --source-tag) tag=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -lt 3 ]; then
  echo "usage: $0 [--needs FILE] [--source-tag REGEX] COMMITTED OUTPUT GENERATOR [ARG...]" >&2
  exit 2
fi
committed=$1
output=$2
shift 2

if [ -n "$needs" ] && [ ! -e "$needs" ]; then
  echo "skipped: the source data $needs is absent (scripts/install-deps.sh installs it)"
  exit 77
fi

mkdir -p "$(dirname "$output")"
"$@" > "$output"

if cmp -s "$committed" "$output"; then
  echo "$committed: the same bytes as its generator makes now"
  exit 0
fi

if [ -n "$tag" ]; then
  theirs=$(head -n 1 "$committed" | grep -oE "$tag" || true)
  ours=$(head -n 1 "$output" | grep -oE "$tag" || true)
  if [ -n "$theirs" ] && [ -n "$ours" ] && [ "$theirs" != "$ours" ]; then
    echo "skipped: $committed was made from $theirs, this system has $ours"
    exit 77
  fi
fi

echo "$committed differs from what its generator makes now ($output):"
diff -u "$committed" "$output" | head -n 40
exit 1
