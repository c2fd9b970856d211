#!/usr/bin/env bash
# Builds the whole project with clang 14 (game, tools, tests, benchmarks and the fuzz targets of
# fuzz/, all under AddressSanitizer and UBSan) and runs every fuzz target for a bounded time:
# first over the failing inputs kept in fuzz/regressions/<target>/, then over seeds from
# content/ and made by fuzz_seeds. Any crash, leak, sanitizer report, time-out or memory past
# the limits fails the run, and the input that caused it is left in build-fuzz/findings/.
#
#   FUZZ_SECONDS  seconds of fuzzing per target (default 7: about a minute and a half in all)
#   JOBS          build jobs (default: PEBBLEFEN_JOBS, else all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-7}
jobs=${JOBS:-${PEBBLEFEN_JOBS:-$(nproc)}}
build=build-fuzz

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# The project's libraries are shared: each of some seventy executables would otherwise carry the
# whole game, instrumented, about 200 MB apiece and 17 GB for the folder; the fuzz targets still
# see the coverage of every library they load.
CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEBBLEFEN_FUZZ=ON \
    -DPEBBLEFEN_TESTS=ON -DPEBBLEFEN_BENCH=ON -DPEBBLEFEN_SHARED_LIBS=ON "${launcher[@]}" >/dev/null
ninja -C "$build" -j"$jobs"

seeds=$build/fuzz/seeds
rm -rf "$seeds" "$build/findings"
mkdir -p "$build/findings"
"$build/fuzz/fuzz_seeds" "$seeds" content tests/fixtures
# Seeds that are files of content/, one folder per target, flattened.
copy() {  # copy TARGET FIND-ARGS...
    local target=$1
    shift
    mkdir -p "$seeds/$target"
    find "$@" -type f | while read -r f; do cp "$f" "$seeds/$target/$(echo "$f" | tr / _)"; done
}
copy yaml content -name '*.yaml'
copy catalog content tests/fixtures -name 'catalog.yaml'
copy scene content/Scenes content/Templates -name '*.yaml'
copy text_table content/Text -name '*.txt'
copy zip content/Remote -name '*.zip'
copy story content/Dialog tests/fixtures/ink -name '*.json'

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for target in save_binary save_json yaml json catalog scene text_table zip story story_state stored_command; do
    corpus=$build/fuzz/corpus/$target
    mkdir -p "$corpus"
    regressions=fuzz/regressions/$target
    [ -d "$regressions" ] || regressions=
    echo "fuzz: $target for ${seconds}s"
    # -malloc_limit_mb: one allocation past it is a finding (a claimed size taken at its word).
    if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -malloc_limit_mb=256 -artifact_prefix="$build/findings/$target-" -print_final_stats=1 \
        "$corpus" ${regressions:+"$regressions"} "$seeds/$target" >"$build/findings/$target.log" 2>&1; then
        tail -40 "$build/findings/$target.log"
        failed+=("$target")
    else
        grep -E "stat::number_of_executed_units" "$build/findings/$target.log" | sed "s/^/fuzz: $target /"
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: FAILED: ${failed[*]} (inputs in $build/findings/)"
    exit 1
fi
echo "fuzz: every target ran clean"
