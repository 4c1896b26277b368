#!/usr/bin/env bash
# The sanitizer build: builds the game, its tools and tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (leak detection on) into build-sanitize/ with clang, runs the
# whole suite there, then each fuzz target for FUZZ_SECONDS (default 30) on its seeds in
# tests/fuzz/<name>/. Any sanitizer report fails the run. The fuzz targets run whether or
# not the suite passed, and the end says how each part went. The normal build is untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
QUILLMOOR_PACKAGES+=(clang libclang-rt-14-dev)
ensure_packages

# Leaks inside third-party libraries that the game cannot free are listed, narrowly, in
# the suppression file; the build-time generators run under the same options.
# intercept_tls_get_addr=0: the leak checker's tracer otherwise crashes on the thread-local
# storage of some display libraries, so whether the suite passed would depend on the display.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"

BUILD=build-sanitize
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLMOOR_SANITIZE=ON -DQUILLMOOR_BENCHMARKS=OFF
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}"

# Every test sees the same fresh virtual display, whatever display the caller has.
suite=passed
env -u WAYLAND_DISPLAY -u DISPLAY xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$BUILD" --output-on-failure -j "${JOBS:-$(nproc)}" || suite=failed

FUZZ_SECONDS=${FUZZ_SECONDS:-30}
faulty_targets=()
for seeds in tests/fuzz/*/; do
    name=$(basename "$seeds")
    corpus=$(mktemp -d)
    echo "fuzz_$name: $FUZZ_SECONDS s"
    # New inputs go to a scratch corpus; the seeds in git stay as they are.
    log=$(mktemp)
    status=0
    "$BUILD/fuzz_$name" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 \
        "$corpus" "$seeds" >"$log" 2>&1 || status=$?
    grep -E "^(stat::number_of_executed_units|SUMMARY)" "$log" || true
    rm -rf "$corpus"
    if [ "$status" -ne 0 ]; then
        cat "$log"
        echo "fuzz_$name found a fault"
        faulty_targets+=("fuzz_$name")
    fi
    rm -f "$log"
done

echo "suite: $suite"
if [ ${#faulty_targets[@]} -eq 0 ]; then
    echo "fuzz targets: no fault found"
else
    echo "fuzz targets: faults in ${faulty_targets[*]}"
fi
[ "$suite" = passed ] && [ ${#faulty_targets[@]} -eq 0 ]
