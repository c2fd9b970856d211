#!/usr/bin/env bash
# Sets up the machine, builds everything (game, tools, benchmarks, tests) and runs every test:
# once in an optimised build, once under AddressSanitizer and UBSan; then builds it all again
# with clang and runs the fuzz targets for about a minute (scripts/fuzz.sh). Every pass runs even
# when an earlier one failed (a pass whose build failed runs no tests); the failed passes are
# named at the end and the run fails.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh || exit 1
jobs=${PEBBLEFEN_JOBS:-$(nproc)}  # PEBBLEFEN_JOBS=4 on a shared machine

failed=()
pass() {  # pass NAME COMMAND...: runs the command, remembering the pass when it fails
    local name=$1
    shift
    echo "== $name"
    if ! "$@"; then
        echo "== $name: FAILED"
        failed+=("$name")
        return 1
    fi
}

# The format and the layers first: each fails in a second, before the build.
pass format bash scripts/check_format.sh
pass layers python3 tools/layers/check_layers.py

# Without the libraries' precompiled header: each source must include what it uses, and g++ keeps
# its array-bounds warning on the game's code (src/CMakeLists.txt).
optimised_build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEBBLEFEN_WERROR=ON -DPEBBLEFEN_LIB_PCH=OFF \
        >/dev/null && ninja -C build -j"$jobs" all check_headers
}
pass "optimised build" optimised_build &&
    pass "optimised tests" ctest --test-dir build -j"$jobs" --output-on-failure --timeout 300

# The project's libraries are shared here: each of some thirty test executables would otherwise
# carry the whole game, instrumented (its globals and their descriptions), about 1 GB apiece and
# 25 GB for the folder, more than some machines have free. The debug information is line tables
# only (-g1): the sanitizers' reports still name every function and line, and the folder takes
# 11 GB instead of 15 with the full information (types and variables). -O1 inlines the small
# functions of the standard library: an instrumented game runs three times faster than at -O0 in
# half the memory, for a build some minutes longer; at -O1 g++ warns of values "maybe used
# uninitialized" inside the standard library's regex under the sanitizers, a false alarm.
sanitizer_build() {
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1 -Wno-maybe-uninitialized" -DPEBBLEFEN_SANITIZE=ON \
        -DPEBBLEFEN_BENCH=OFF -DPEBBLEFEN_WERROR=ON -DPEBBLEFEN_HEADER_CHECK=OFF -DPEBBLEFEN_SHARED_LIBS=ON \
        >/dev/null && ninja -C build-asan -j"$jobs"
}
# A kill test starts two games per file operation, which the sanitizers make some fifteen times
# slower: here the kill tests kill at one in PF_KILL_SAMPLE of their positions (the optimised pass
# kills at each), and the longest still take some minutes on a loaded machine, hence the limit.
# Each pass's build folder takes some gigabytes (about 7, 11 and 3): on a machine short of disk the
# folders of the passes already run go before the next build, which is given room for its folder
# and a margin.
free_gb() { df --output=avail -BG . | tail -1 | tr -dc 0-9; }
make_room() {  # make_room GIGABYTES FOLDER...: removes the folders while less is free
    local need=$1
    shift
    for folder in "$@"; do
        if [ -d "$folder" ] && [ "$(free_gb)" -lt "$need" ]; then
            echo "== $(free_gb) GB free: removing $folder"
            rm -rf "$folder"
        fi
    done
}
make_room 16 build
pass "sanitizer build" sanitizer_build &&
    PF_KILL_SAMPLE=4 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        pass "sanitizer tests" ctest --test-dir build-asan -j"$jobs" --output-on-failure --timeout 1200

make_room 8 build build-asan
pass fuzz bash scripts/fuzz.sh

if [ ${#failed[@]} -gt 0 ]; then
    echo "test.sh: FAILED: $(printf '%s; ' "${failed[@]}")"
    exit 1
fi
echo "test.sh: every pass succeeded"
