#!/usr/bin/env bash
# Packs the downloadable part of the "Preload" content group (content/Remote/Preload/) into
# content/Remote/Preload.zip, the archive the content hosts serve, and prints the sizes the
# catalog must carry. Deterministic: fixed file order and times, no extra attributes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
src="$root/content/Remote/Preload"
out="$root/content/Remote/Preload.zip"
rm -f "$out"
cd "$src"
find . -type f | sed 's|^\./||' | LC_ALL=C sort > /tmp/pf-preload-files.$$
while read -r f; do touch -d '2026-01-01 00:00:00' "$f"; done < /tmp/pf-preload-files.$$
zip -X -q -D "$out" -@ < /tmp/pf-preload-files.$$
rm -f /tmp/pf-preload-files.$$
echo "package Preload.zip size: $(stat -c %s "$out")"
while read -r f; do :; done < /dev/null
find . -type f | sed 's|^\./||' | LC_ALL=C sort | while read -r f; do echo "  $f: $(stat -c %s "$f")"; done
