#!/bin/bash
# sticker_book.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW]: the sticker book end to end on a
# prepared data folder (sticker_book.txt). The book is unlocked from the start; the player has
# reached Coffee 2 (its three stickers claimed already) and Groceries 1, so the bottom bar shows
# the badge and the book opens on Kitchen. Claiming Groceries 0 and 1 pays 2 gems, clears the
# Kitchen tab's badge and the bottom bar's. WINDOW (any word) runs in a window under a virtual X
# server. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 saves="python3 $4" run=$5 window=${6:-}
rm -rf "$run"
mkdir -p "$run/server"
printf '{"values": {"StickerBookTaskTrigger": ""}}\n' >"$run/server/remote-config.json"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
"${launcher[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 \
  --clock 1800000000 --script "$scripts/../../rewards/scripts/rewards_setup.txt" >"$run/setup.log" 2>&1 ||
  { cat "$run/setup.log"; exit 1; }
$saves set "$run/data" Pebblefen.Data.PlayerState 'MaxTileTypeLevel={"Coffee": 2, "Groceries": 1}' 'Currencies.Gems=10.0'
$saves set "$run/data" Pebblefen.Scripts.Data.StickerBookState 'ClaimedStickers={"Coffee": [true, true, true, false, false, false]}'
CLEAN_LOG_KEEP="$run/sticker_book.log" "$clean_log" "${launcher[@]}" "$game" "${mode[@]}" \
  --data-dir "$run/data" --server-dir "$run/server" --fixed-dt 0.0166 --clock continue \
  --script "$scripts/sticker_book.txt"
for shot in stickers-bar.png stickers-open.png stickers-claimed.png stickers-drinks.png; do
  [ -s "$run/data/$shot" ] || { echo "FAIL: no $shot"; exit 1; }
done
$saves show "$run/data" Pebblefen.Data.PlayerState | python3 -c '
import json,sys
s=json.load(sys.stdin)
assert int(s["Currencies"]["Gems"]) == 12, s["Currencies"]'
$saves show "$run/data" Pebblefen.Scripts.Data.StickerBookState | python3 -c '
import json,sys
s=json.load(sys.stdin)
assert s["ClaimedStickers"]["Groceries"][:2] == [True, True], s'
echo "sticker book: ok"
