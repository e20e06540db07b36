#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz, makes a seed corpus from the
# example inventories and the reports written from them, and runs each target for
# FUZZ_SECONDS (60). Crash inputs are left in build-fuzz/crashes/<target>/; keep each one,
# once fixed, as a case of the normal test suite. Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
need=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
B=build-fuzz
if [ ! -f $B/build.ninja ]; then
  CXX=clang++ cmake -S . -B $B -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORRELBY_WINDOWS=OFF \
    -DSORRELBY_FUZZ=ON -DSORRELBY_SANITIZE=ON -DSORRELBY_WERROR=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER}
fi
cmake --build $B -j 2 --target InventoryFileFuzz RtfReaderFuzz BookCsvFuzz sorrelby-cli
scripts/fuzz-seeds.sh $B/bin $B/seeds
status=0
for t in InventoryFileFuzz RtfReaderFuzz BookCsvFuzz; do
  corpus=$B/corpus/$t; crashes=$B/crashes/$t
  mkdir -p "$corpus" "$crashes"
  seeds=$B/seeds/inventory; [ $t = RtfReaderFuzz ] && seeds=$B/seeds/report
  [ $t = BookCsvFuzz ] && seeds=$B/seeds/book
  echo "== $t for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    $B/bin/$t "$corpus" "$seeds" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$crashes/" -print_final_stats=1 || status=1
done
exit $status
