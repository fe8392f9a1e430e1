#!/usr/bin/env bash
# Fuzzes the configuration document's reader and the PNG header check under libFuzzer with
# AddressSanitizer and UBSan (clang, the fuzz preset): a million inputs each by default.
#   scripts/fuzz.sh [RUNS]        RUNS inputs per target (default 1000000)
# Inputs libFuzzer finds go to build/fuzz/corpus/<target>; a crash leaves its input in the
# current folder (crash-*) and stops with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-1000000}"
./scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-3}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in document png_header; do
  seeds="tests/fuzz/seeds/${target/png_header/png}"
  corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  echo "== ${target}_fuzz: $runs inputs"
  "build/fuzz/tests/fuzz/${target}_fuzz" -runs="$runs" -seed=1 -max_len=70000 -print_final_stats=1 "$corpus" "$seeds"
done
echo "fuzzing passed: $runs inputs of each target, no crash"
