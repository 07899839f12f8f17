#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, then builds and runs every test twice: as
# released (Release) and under AddressSanitizer + UndefinedBehaviorSanitizer,
# each build in its own folder ($TAVILON_BUILD_DIR, default build/, and the
# same with "-asan"). Exits non-zero when any build or test fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVILON_BUILD_DIR:-$root/build}"
jobs="$(nproc)"

bash "$root/scripts/setup-deps.sh"

# Window tests draw on Qt's offscreen platform; the smoke tests start their
# own X server and choose the X11 platform themselves.
export QT_QPA_PLATFORM=offscreen
unset DISPLAY
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Only leaks inside the GUI and system libraries are suppressed; see the file.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

passed=0
failed=0
summaries=()

# run_suite NAME BUILD-DIR CMAKE-OPTION...
run_suite() {
    local name="$1" dir="$2"
    shift 2
    echo "=== $name: configure and build in $dir"
    # set -e does not reach into a function called with ||: check each step.
    if ! cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" || ! cmake --build "$dir" -j "$jobs"; then
        summaries+=("$name: build failed")
        failed=$((failed + 1))
        return 1
    fi
    echo "=== $name: tests"
    local log="$dir/ctest-output.log" status=0
    ctest --test-dir "$dir" --output-on-failure --timeout 900 -j "$jobs" 2>&1 | tee "$log" || status=$?
    ((status == 0)) || status=1
    local line
    line="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)"
    if [[ -z "$line" ]]; then
        echo "$name: ctest gave no summary" >&2
        failed=$((failed + 1))
        summaries+=("$name: no test ran")
        return 1
    fi
    local total bad
    bad="$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")"
    total="$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")"
    passed=$((passed + total - bad))
    failed=$((failed + bad))
    summaries+=("$name: $line")
    return "$status"
}

status=0
run_suite release "$build" -DTAVILON_SANITIZE=OFF || status=1
run_suite sanitize "$build-asan" -DTAVILON_SANITIZE=ON -DTAVILON_BENCHMARKS=OFF || status=1

echo
printf '%s\n' "${summaries[@]}"
echo "Total: $passed passed, $failed failed"
exit "$status"
