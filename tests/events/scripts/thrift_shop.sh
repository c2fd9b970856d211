#!/bin/bash
# thrift_shop.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the thrift shop's screen,
# headless (with WRAPPER, xvfb-run …, in a window), at a fixed clock (2027-01-15 08:00 UTC, inside
# a run of "ThriftShopEventDefault"). A first start writes the records; the kitchen's debris task
# is then done (the shop's trigger) and the player holds 60 thrift points. thrift_shop.txt buys
# slot 0 and keeps slot 1 (screenshots in RUN). Afterwards slot 0 is bought and owned once (its
# price spent, its claim in the ledger) and slot 1 is kept.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/events_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.TaskState \
  'CompletedTasksHash=["Cafe-Zone01-03CafeKitchen-001CleanDebris"]'
python3 "$saves_py" set "$run/data" Pebblefen.Data.PlayerState 'Currencies.ThriftShopPoints=60'
# The event's own tutorial was played before (tests/tutorial/scripts/event_tutorials.sh shows it).
bash "$scripts/../../tutorial/scripts/seen_event_tutorials.sh" "$saves_py" "$run/data"
(cd "$run" && CLEAN_LOG_KEEP="$run/thrift_shop.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/thrift_shop.txt")
python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState >"$run/player-after.json"
python3 "$saves_py" show "$run/data" Pebblefen.Scripts.Data.RewardLedgerState >"$run/ledger.json"
python3 "$saves_py" show "$run/data" Pebblefen.Scripts.Data.ThriftShopEventState >"$run/shop.json"
python3 - "$run" <<'PY'
import json, sys
run = sys.argv[1]
after, ledger, shop = (json.load(open(f"{run}/{n}.json")) for n in ("player-after", "ledger", "shop"))
problems = []
stock = shop.get("CurrentInventory", [])
if len(stock) != 3: problems.append(f"the stock is {stock}")
if (shop.get("PurchasedItems") or [])[:1] != [True]: problems.append(f"slot 0 is not bought: {shop.get('PurchasedItems')}")
if (shop.get("SavedItems") or [False, False])[1] is not True: problems.append(f"slot 1 is not kept: {shop.get('SavedItems')}")
keys = [k for r in ledger["Rows"] for k in r["ClaimKeys"]]
if sum(":thrift:" in k and k.endswith(":0") for k in keys) != 1: problems.append(f"the ledger holds {keys}")
if stock and stock[0] and stock[0] not in after.get("UnlockedCustomizations", {}): problems.append(f"{stock[0]} is not owned")
if after["Currencies"].get("ThriftShopPoints", 0) >= 60: problems.append("nothing was spent")
if problems:
    print("thrift shop:", "; ".join(problems)); sys.exit(1)
print(f"thrift shop: slot 0 ({stock[0] or 'its default reward'}) bought once, slot 1 kept")
PY
