#!/usr/bin/env bash
# The game binary on damaged data and content folders: each run reaches the island or ends on a
# clear error, and no good record is lost (every file of the data folder is still there, and a
# damaged copy is kept beside it, never overwritten).
#
#   damaged_folders.sh GAME CONTENT_DIR SCRIPTS_DIR WORK_DIR
set -euo pipefail
game=$1 content=$2 scripts=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
run() { "$game" --headless --fixed-dt 0.0166 "$@"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

# A player's data folder: a first run to the island, consent given.
run --data-dir "$work/baseline" --script "$scripts/world.txt" >/dev/null
uid() { sed -n 's/.*"uid": *"\([^"]*\)".*/\1/p' "$1/backend/session.json" | head -1; }
player=$(uid "$work/baseline")
[ -n "$player" ] || fail "no player after the first run"

# Every file of the data folder's top level, and of its backend folder, is still there.
files_of() { (cd "$1" && find . -maxdepth 2 -type f ! -path './tmp/*' ! -path './cache/*' | sort); }
kept_all() {
  local missing
  missing=$(comm -23 <(echo "$2") <(files_of "$1"))
  [ -z "$missing" ] || fail "$3: lost $missing"
}

# case NAME SAME_PLAYER DAMAGE...: a copy of the player's folder, damaged, then a run.
case_of() {
  local name=$1 same=$2 data="$work/$1"
  shift 2
  cp -a "$work/baseline" "$data"
  (cd "$data" && eval "$@")
  local before
  before=$(files_of "$data" | grep -v '^./backend/accounts.json$\|^./backend/accounts.json.backup$' || true)
  run --data-dir "$data" --script "$scripts/world_again.txt" >/dev/null || fail "$name: the island did not load"
  kept_all "$data" "$before" "$name"
  local now
  now=$(uid "$data")
  if [ "$same" = same ] && [ "$now" != "$player" ]; then fail "$name: a new player $now instead of $player"; fi
  if [ "$same" = new ] && [ "$now" = "$player" ]; then fail "$name: the unknown session was kept"; fi
  echo "ok: $name"
}

case_of offline same \
  "echo '{\"operations\": {\"reload\": {\"failure\": \"offline\", \"code\": 19}}}' > backend/config.json"
case_of unknown-session new \
  "sed -i 's/\"token\": *\"[^\"]*\"/\"token\": \"$(printf 'c%.0s' $(seq 64))\"/' backend/session.json backend/session.json.backup"
case_of damaged-accounts same "printf '{\"version\": 1, \"acc' > backend/accounts.json"
cmp -s <(printf '{"version": 1, "acc') "$work/damaged-accounts/backend/accounts.json.corrupt-1" ||
  fail "damaged-accounts: the damaged copy is not kept"
case_of lost-accounts new "rm backend/accounts.json backend/accounts.json.backup"

# Content folders, each with a fresh data folder.
content_case() {
  local name=$1
  shift
  rm -rf "$work/content-$name"
  cp -a "$content" "$work/content-$name"
  (cd "$work/content-$name" && eval "$@")
}
content_case broken-catalog "printf 'version: 2\nentries: [oops\n' > Remote/catalog.yaml"
run --data-dir "$work/data-broken-catalog" --content "$work/content-broken-catalog" --script "$scripts/world.txt" >/dev/null ||
  fail "broken-catalog: the island did not load"
echo "ok: broken-catalog"

content_case broken-package \
  "head -c 700 /dev/zero | tr '\\0' x > Remote/Preload2.zip;" \
  "printf 'version: 2\nentries:\n  Dialog/Welcome: {path: Dialog/Welcome.txt, type: text, groups: [Dialog, Preload], size: 394, hash: d2}\npackages:\n  Preload: {zip: Preload2.zip, size: 700}\n' > Remote/catalog.yaml"
run --data-dir "$work/data-broken-package" --content "$work/content-broken-package" --script "$scripts/world.txt" >/dev/null ||
  fail "broken-package: the island did not load"
echo "ok: broken-package"

content_case broken-first-scene "printf 'scene: Bootstrap\nobjects: [oops\n' > Scenes/Bootstrap.yaml"
set +e
err=$(run --data-dir "$work/data-broken-first-scene" --content "$work/content-broken-first-scene" --frames 60 2>&1 >/dev/null)
code=$?
set -e
[ "$code" -eq 3 ] || fail "broken-first-scene: exit code $code"
echo "$err" | grep -q "the first scene 'Bootstrap' could not be built" || fail "broken-first-scene: no reason given: $err"
echo "ok: broken-first-scene"
