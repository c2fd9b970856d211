#!/bin/bash
# decorations.sh GAME CLEAN_LOG SCRIPTS SAVES RUN [WINDOW...]: the decoration editor end to end
# in the game binary. A first start makes a data folder (consent, the hub); the player is then
# put on land 1 (the home) with 300 coins and 10 gems. decorations.txt opens the editor from the
# bar's build button, buys the garden bench in the shop (200 coins), places it turned and the
# owned fern beside it, and saves (the bench dragged by a finger to the zone's left edge); the home's
# record then holds both as placed, the player owns
# the bench and paid once. decorations_again.txt, the next start, finds them where they stood,
# turned as saved, and the hub's own record still empty. With WINDOW (e.g. xvfb-run -a -s
# "-screen 0 800x1100x24") the same runs in a window. Screenshots in RUN/shots, under CLEAN_LOG.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
window=("$@")
mode=(--headless)
[ ${#window[@]} -gt 0 ] && mode=()
rm -rf "$run"
mkdir -p "$run/shots"
"${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --script "$scripts/buildings_setup.txt" \
  >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
saves="python3 $saves_py"
$saves set "$run/data" Pebblefen.Data.PlayerState 'CurrentLand=1' 'Currencies.Coins=300.0' 'Currencies.Gems=10.0'
field() {  # field RECORD PYEXPR: a value of a saved record (r is its tree)
  $saves show "$run/data" "$1" | python3 -c "import json,sys; r=json.load(sys.stdin); print($2)"
}
cd "$run/shots"
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/decorations.txt"
layout() {  # layout SLOT: the island's placed decorations, "x,y,z Id front|back [flipped]", sorted
  field "Pebblefen.Data.TilemapState@$1" \
    '"; ".join(sorted(k + " " + v["Id"] + (" front" if v["FrontBack"] else " back") + (" flipped" if v["Flip"] else "") for k, v in r.get("DecorationsData", {}).items()))'
}
first="$(layout 1)"
echo "home after building: $first"
# The bench dragged to the zone's left edge (x -3), the fern on the free cell nearest the
# reference point.
case "$first" in *"-3,-3,0 Deco-GardenBench front flipped"*) ;;
  *) echo "the home's record holds '$first', not the mirrored bench at the zone's left edge"; exit 1 ;; esac
case "$first" in *"Deco-Fern front"*) ;; *) echo "the home's record holds no fern: $first"; exit 1 ;; esac
[ "$(echo "$first" | tr ';' '\n' | wc -l)" = 2 ] || { echo "the home holds more than two decorations: $first"; exit 1; }
[ -z "$(layout 0)" ] || { echo "the hub's record holds decorations: $(layout 0)"; exit 1; }
[ "$(field Pebblefen.Data.PlayerState 'int(r["Currencies"]["Coins"])')" = 100 ] || { echo "the bench was not paid once"; exit 1; }
[ "$(field Pebblefen.Data.PlayerState '" ".join(sorted(r["DecorationsUnlocked"]))')" = "Deco-Fern Deco-GardenBench" ] ||
  { echo "owned: $(field Pebblefen.Data.PlayerState 'r["DecorationsUnlocked"]')"; exit 1; }
[ "$(field Pebblefen.Data.PlayerState 'r["HasPlacedDecoration"]')" = True ] || { echo "HasPlacedDecoration is not set"; exit 1; }
"$clean_log" "${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 --script "$scripts/decorations_again.txt"
again="$(layout 1)"
echo "home after the restart and a second fern: $again"
for entry in $(echo "$first" | tr ' ' '_' | tr ';' ' '); do
  case "$(echo "$again" | tr ' ' '_')" in *"$entry"*) ;; *) echo "after the restart the home lost '$entry': $again"; exit 1 ;; esac
done
[ "$(echo "$again" | tr ';' '\n' | wc -l)" = 3 ] || { echo "the home does not hold three decorations: $again"; exit 1; }
[ -z "$(layout 0)" ] || { echo "the hub's record holds decorations: $(layout 0)"; exit 1; }
echo "decorations: the bench bought, placed mirrored beside the fern, and both kept after a restart"
