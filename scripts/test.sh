#!/usr/bin/env bash
# Sets up the machine, builds everything (game, tools, benchmarks, tests) and runs every test:
# once in an optimised build, once under AddressSanitizer and UBSan; then builds it all again
# with clang and runs the fuzz targets for about a minute (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${PEBBLEFEN_JOBS:-$(nproc)}  # PEBBLEFEN_JOBS=4 on a shared machine

# The format and the layers first: each fails in a second, before the build.
bash scripts/check_format.sh
python3 tools/layers/check_layers.py

# Without the libraries' precompiled header: each source must include what it uses, and g++ keeps
# its array-bounds warning on the game's code (src/CMakeLists.txt).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEBBLEFEN_WERROR=ON -DPEBBLEFEN_LIB_PCH=OFF >/dev/null
ninja -C build -j"$jobs" all check_headers
ctest --test-dir build -j"$jobs" --output-on-failure --timeout 300

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPEBBLEFEN_SANITIZE=ON -DPEBBLEFEN_BENCH=OFF -DPEBBLEFEN_WERROR=ON \
  -DPEBBLEFEN_HEADER_CHECK=OFF >/dev/null
ninja -C build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j"$jobs" --output-on-failure --timeout 600

bash scripts/fuzz.sh
