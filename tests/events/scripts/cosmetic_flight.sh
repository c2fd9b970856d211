#!/bin/bash
# cosmetic_flight.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the cosmetic progression
# screen closed while what it paid is in the air, headless (with WRAPPER, xvfb-run …, in a
# window), at the clock of cosmetic_progression.sh with 100 style points. cosmetic_flight.txt buys
# and wears level 1's top (the level is then complete) and closes the screen before the top
# leaves; a second start only waits on the island. After each run the top is owned, the points
# are 70, level 1's 50 coins were paid once, the ledger holds one claim of the top and one of the
# level, and no reward is still waiting to land.
source "$3/cosmetic_setup.sh" "$@"
check() {
  python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState >"$run/player-after.json"
  python3 "$saves_py" show "$run/data" Pebblefen.Scripts.Data.RewardLedgerState >"$run/ledger.json"
  python3 - "$run" "$1" <<'PY'
import json, sys
run, when = sys.argv[1], sys.argv[2]
before, after = json.load(open(f"{run}/player-before.json")), json.load(open(f"{run}/player-after.json"))
ledger = json.load(open(f"{run}/ledger.json"))
problems = []
points = after["Currencies"].get("CosmeticProgressionPoints", 0)
if points != 70: problems.append(f"the style points are {points}, not 70")
coins = after["Currencies"].get("Coins", 0) - before["Currencies"].get("Coins", 0)
if coins != 50: problems.append(f"level 1 paid {coins} coins, not 50 once")
if "cloth_lilac" not in after.get("UnlockedCustomizations", {}): problems.append("the top is not owned")
keys = [k for r in ledger["Rows"] for k in r["ClaimKeys"]]
for part in (":cosmetic:0:0", ":cosmeticlevel:0"):
    if sum(part in k for k in keys) != 1: problems.append(f"the ledger holds {sum(part in k for k in keys)} claims of {part}")
waiting = [r["ClaimKeys"] for r in ledger["Rows"]
           if any(":cosmetic" in k for k in r["ClaimKeys"]) and r.get("State") not in ("Delivered", 1)]
if waiting: problems.append(f"rows still waiting to land: {waiting}")
if problems:
    print(f"cosmetic flight ({when}):", "; ".join(problems)); sys.exit(1)
print(f"cosmetic flight ({when}): the top owned and the level paid once")
PY
}
(cd "$run" && CLEAN_LOG_KEEP="$run/cosmetic_flight.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/cosmetic_flight.txt")
check "closed mid-flight"
cat >"$run/again.txt" <<'TXT'
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 3
quit
TXT
(cd "$run" && CLEAN_LOG_KEEP="$run/again.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$run/again.txt")
check "after a restart"
