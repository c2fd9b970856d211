#!/bin/bash
# legacy_reset.sh GAME CLEAN_LOG SCRIPTS RUN: the legacy reset end to end, headless. The data
# folder starts as the old-layout fixture (tests/fixtures/legacy-save); the first start
# (legacy_first.txt, consent and the island) resets it: the copies under Resets/3.6.0, no old
# record left, 755 gems and 3500 coins owed. The introduction is then marked finished, and the
# next start (legacy_pay.txt) shows the reset notice and pays both through the landed splashes;
# the start after that (legacy_again.txt) owes nothing and shows no notice. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4
fixture=$scripts/../../fixtures/legacy-save
rm -rf "$run"
mkdir -p "$run/data" "$run/shots"
cp "$fixture"/*.json "$fixture"/*.backup "$run/data/"
cd "$run/shots"
# A first start logs the consent it waits for; its log is kept, not judged.
"$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 --script "$scripts/legacy_first.txt" \
  >"$run/first.log" 2>&1 || { cat "$run/first.log"; exit 1; }
for name in $(cd "$fixture" && ls *.json); do
  cmp -s "$fixture/$name" "$run/data/Resets/3.6.0/$name" || { echo "no copy of $name under Resets/3.6.0"; exit 1; }
done
# The old records only the old layout has are gone (this game writes its own under other names
# and some under the same, now with their ".version" companions).
for name in Pebblefen.Scripts.Data.PlayerState0.json Pebblefen.Scripts.Data.PlayerState0.json.backup; do
  [ ! -e "$run/data/$name" ] || { echo "old save file left: $name"; exit 1; }
done
# The purchase record is this game's own under the old name: a new one, without the old purchases.
! grep -q 'GPA.3321' "$run/data/Tesk.Core.Store.PlayerPurchases0.json" 2>/dev/null ||
  { echo "old purchase record left"; exit 1; }
grep -q '"LastResetVersion":"3.6.0","PendingGemAward":755,"PendingCoinAward":3500' "$run/data/DataResetterState.json" ||
  { echo "the owed award is not recorded:"; cat "$run/data/DataResetterState.json"; exit 1; }
python3 "$scripts/../../rewards/scripts/saves.py" set "$run/data" Pebblefen.Data.PlayerState 'IsIntroCompleted=true'
"$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --script "$scripts/legacy_pay.txt"
grep -q '"PendingGemAward":0,"PendingCoinAward":0' "$run/data/DataResetterState.json" ||
  { echo "the paid award is still owed:"; cat "$run/data/DataResetterState.json"; exit 1; }
"$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --script "$scripts/legacy_again.txt"
