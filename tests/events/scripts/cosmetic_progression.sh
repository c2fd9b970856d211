#!/bin/bash
# cosmetic_progression.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the cosmetic
# progression event's screen, headless (with WRAPPER, xvfb-run …, in a window), at a fixed clock
# (2027-01-15 08:00 UTC, inside a run of "CosmeticProgressionEventDefault"). A first start writes
# the records; the kitchen's debris task is then done (the event's trigger) and the player holds
# 100 style points. cosmetic_progression.txt buys and wears level 1's top, then buys level 2's
# beanie (screenshots in RUN). Afterwards both items are owned, the points are 10, level 1's
# 50 coins were paid once, the ledger holds each purchase's claim and the avatar wears the top.
source "$3/cosmetic_setup.sh" "$@"
(cd "$run" && CLEAN_LOG_KEEP="$run/cosmetic_progression.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/cosmetic_progression.txt")
python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState >"$run/player-after.json"
python3 "$saves_py" show "$run/data" Pebblefen.Scripts.Data.RewardLedgerState >"$run/ledger.json"
python3 "$saves_py" show "$run/data" Pebblefen.Scripts.Data.CosmeticProgressionEventState >"$run/event.json"
python3 - "$run" <<'PY'
import json, sys
run = sys.argv[1]
before, after = json.load(open(f"{run}/player-before.json")), json.load(open(f"{run}/player-after.json"))
ledger, event = json.load(open(f"{run}/ledger.json")), json.load(open(f"{run}/event.json"))
problems = []
points = after["Currencies"].get("CosmeticProgressionPoints", 0)
if points != 10: problems.append(f"the style points are {points}, not 10")
coins = after["Currencies"].get("Coins", 0) - before["Currencies"].get("Coins", 0)
if coins != 50: problems.append(f"level 1 paid {coins} coins, not 50 once")
owned = after.get("UnlockedCustomizations", {})
for item in ("cloth_lilac", "hat_front_beanie"):
    if item not in owned: problems.append(f"{item} is not owned")
keys = [k for r in ledger["Rows"] for k in r["ClaimKeys"]]
for part in (":cosmetic:0:0", ":cosmeticlevel:0", ":cosmetic:1:0"):
    if sum(part in k for k in keys) != 1: problems.append(f"the ledger holds {sum(part in k for k in keys)} claims of {part}")
avatar = ((after.get("SocialProfile") or {}).get("Avatar") or {})
if (avatar.get("AvatarColorSelections") or {}).get("clothes_top") is None: problems.append(f"the worn top's colour is not saved: {avatar}")
bought = event.get("BoughtItems", {})
if bought.get("0") != [True] or bought.get("1") != [True]: problems.append(f"the saved purchases are {bought}")
if problems:
    print("cosmetic progression:", "; ".join(problems)); sys.exit(1)
print("cosmetic progression: two items bought and owned, level 1 paid once, the top worn")
PY
