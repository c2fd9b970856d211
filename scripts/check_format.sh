#!/usr/bin/env bash
# Checks that the C++ sources of the repository follow .clang-format (clang-format 14; CI runs it
# first): prints each file that would change and exits 1 when there is one. With --fix, formats
# them in place.
#   bash scripts/check_format.sh          # check
#   bash scripts/check_format.sh --fix    # format
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$format" >/dev/null; then
  echo "check_format: $format not found (bash scripts/setup.sh installs it)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' \
                                  'tools/*.h' 'tools/*.cpp' | grep -v '^tests/fixtures/')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P4 -n 50 "$format" -i
  exit 0
fi
# --dry-run names every place that would change; one line per file is enough.
unformatted=$(printf '%s\0' "${files[@]}" | xargs -0 "$format" --dry-run 2>&1 |
              sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  echo "$unformatted" | sed 's/^/needs formatting: /'
  echo "check_format: $(echo "$unformatted" | wc -l) of ${#files[@]} files differ from .clang-format;" \
       "bash scripts/check_format.sh --fix formats them" >&2
  exit 1
fi
echo "check_format: ${#files[@]} files follow .clang-format"
