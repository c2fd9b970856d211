#!/bin/bash
# shop_stock.sh GAME SAVES SCRIPTS RUN: a first start stocks the general shop: the saved shop
# record holds the general shop at level 0 with its two daily categories at their listed
# quantities and prices (under their titles) and a flash sale of up to six gem-priced items,
# five of each. Screenshot in RUN/data.
set -eu
game=$1 saves_py=$2 scripts=$3 run=$4
rm -rf "$run"
mkdir -p "$run/data"
"$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --log-level warning --script "$scripts/shop_stock.txt" \
  >"$run/shop_stock.log" 2>&1 || { cat "$run/shop_stock.log"; echo "FAIL: the script did not pass"; exit 1; }
python3 "$saves_py" show "$run/data" Pebblefen.Scripts.Data.StoreState >"$run/store.json"
python3 - "$run/store.json" <<'PY'
import json, sys
store = json.load(open(sys.argv[1]))
shop = store["ShopStates"]["GeneralShop"]
assert shop["Level"] == 0, shop["Level"]
inventory = shop["Inventory"]
specials = inventory["Today's Specials"]
assert specials["BakedGoods:1"] == {"Cost": 40, "Currency": "Coins", "Qty": 3}, specials
assert specials["Potion:1"] == {"Cost": 10, "Currency": "Gems", "Qty": 1}, specials
assert inventory["Daily Deals"]["Coffee:1"] == {"Cost": 25, "Currency": "Coins", "Qty": 2}, inventory["Daily Deals"]
sale = inventory["Flash Sale"]
assert 1 <= len(sale) <= 6, sale
for key, item in sale.items():
    assert item["Currency"] == "Gems" and item["Qty"] == 5 and item["Cost"] >= 1, (key, item)
assert shop["FlashSaleLastRefresh"] > 0 and shop["LastRefresh"] > 0, shop
print("shop stocked:", ", ".join(sorted(sale)))
PY
