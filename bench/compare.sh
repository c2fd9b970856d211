#!/usr/bin/env bash
# Runs bench/InputLimitsBench.cpp on this tree and on an older revision, built the same way, and
# prints both: what the input limits cost on the shipped content and on saves (nothing
# measurable is the goal), and how catalog loading grows with the number of entries.
#
#   bench/compare.sh REV [BENCHMARK-ARGS...]   e.g. bench/compare.sh cdda6ff (before the limits)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: bench/compare.sh REV [benchmark arguments]" >&2; exit 2; }
rev=$1
shift
scratch=$(mktemp -d)
git worktree add --detach "$scratch/old" "$rev" >/dev/null
trap 'git worktree remove --force "$scratch/old"; rm -rf "$scratch"' EXIT
cp bench/InputLimitsBench.cpp "$scratch/old/bench/"

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
for tree in "$scratch/old" .; do
    cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
    ninja -C "$tree/build" -j"${JOBS:-4}" InputLimitsBench >/dev/null
done
echo "== $rev"
"$scratch/old/build/bench/InputLimitsBench" "$@"
echo "== this tree"
build/bench/InputLimitsBench "$@"
