#!/usr/bin/env bash
# Runs each named libFuzzer target of BUILD for SECONDS, with a memory limit of
# 2 GB and 10 s per input, from its seeds and what earlier runs kept in
# BUILD/fuzz-corpus/<target>. A finding is saved as BUILD/fuzz-findings/<target>-*
# and makes the script fail once every target has run.
# Usage: fuzz/run.sh BUILD SECONDS TARGET...
set -u
build=$1 seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
status=0

seeds_of() {
  case $1 in
    sfc_reader|conversion) echo "$root"/tests/data/sxf/*.sfc "$root"/examples/*.sfc ;;
    jww_reader) echo "$here"/seeds/jww_reader/* ;;
    settings_reader) echo "$root"/examples/Tesmar.dat "$root"/tests/data/Tesmar.dat ;;
  esac
}

for target in "$@"; do
  corpus=$build/fuzz-corpus/$target
  mkdir -p "$corpus" "$build/fuzz-findings"
  for seed in $(seeds_of "$target") "$root"/tests/data/fuzz/"$target"/*; do
    [ -f "$seed" ] && cp -n "$seed" "$corpus"/
  done
  dict=()
  case $target in sfc_reader|conversion) dict=(-dict="$here/sfc.dict") ;; esac
  echo "== $target: $seconds s"
  nice -n 19 "$build/bin/fuzz_$target" "${dict[@]}" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-findings/$target-" "$corpus" \
    > "$build/fuzz-$target.log" 2>&1 || status=1
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)|ERROR|finding:' \
    "$build/fuzz-$target.log" | tail -n 5
done
exit $status
