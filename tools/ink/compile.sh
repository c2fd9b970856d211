#!/usr/bin/env bash
# Compiles every .ink under content/Dialog/ and tests/fixtures/ink/ to the .json beside it with
# the pinned inkjs compiler (installed by scripts/setup.sh). --check only compares.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ ! -d "$here/node_modules/inkjs" ]; then
  echo "compile.sh: inkjs is not installed; run scripts/setup.sh (or: npm ci --prefix tools/ink)" >&2
  exit 1
fi
exec node "$here/compile.js" "$@"
