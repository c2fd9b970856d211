#!/bin/bash
# avatar_editor.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the avatar editor in the game.
# A first start writes the records; the player has then won the hoodie and the lilac colour of
# the tops without looking at them. avatar_editor.txt opens the editor three times (screenshots
# in RUN/data: editor-new.png, editor-hoodie.png, editor-question.png, editor-shuffled.png,
# editor-green.png). Afterwards the saved avatar wears the green hoodie, the hoodie and the lilac
# colour count as seen, and the analytics hold the opening, discard, shuffle, undo and save
# events. With WRAPPER (xvfb-run …) in a window.
set -eu
game=$1 clean_log=$2 scripts=$3 saves_py=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/social_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
python3 "$saves_py" set "$run/data" Pebblefen.Data.PlayerState \
  'UnlockedCustomizations={"clothes_top_hoodie": 1800000000000, "cloth_lilac": 1800000000000}'
(cd "$run" && CLEAN_LOG_KEEP="$run/avatar_editor.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/avatar_editor.txt")
for shot in editor-new.png editor-hoodie.png editor-question.png editor-shuffled.png editor-green.png; do
  [[ -s "$run/data/$shot" ]] || { echo "avatar_editor: $shot was not taken"; exit 1; }
done
python3 "$saves_py" show "$run/data" Pebblefen.Data.PlayerState >"$run/player-after.json"
python3 - "$run" <<'PY'
import json, sys
run = sys.argv[1]
player = json.load(open(f"{run}/player-after.json"))
problems = []
avatar = (player.get("SocialProfile") or {}).get("Avatar") or {}
parts, colours = avatar.get("AvatarPartSelections", {}), avatar.get("AvatarColorSelections", {})
if parts.get("clothes_top") != "clothes_top_hoodie_body_a": problems.append(f"the saved top is {parts.get('clothes_top')}")
if colours.get("clothes_top") != "#4F9A5B": problems.append(f"the saved top's colour is {colours.get('clothes_top')}")
seen = player.get("ViewedCustomizations", {})
for key in ("clothes_top_hoodie", "cloth_lilac"):
    if key not in seen: problems.append(f"{key} is not marked as seen")
types = []
for line in open(f"{run}/data/backend/analytics-events.jsonl"):
    event = json.loads(line)
    if event.get("name", event.get("event")) == "SocialProfile" or '"SocialProfile"' in line:
        types.append(event.get("parameters", {}).get("Type"))
for wanted in ("ViewCustomize", "DiscardAndClose", "Randomize", "RevertAvatar", "Save"):
    if wanted not in types: problems.append(f"no {wanted} event (sent: {types})")
if types.count("ViewCustomize") != 3: problems.append(f"{types.count('ViewCustomize')} openings, not 3")
if problems:
    print("avatar_editor:", "; ".join(problems)); sys.exit(1)
print("avatar_editor: the green hoodie saved, the new marks seen, every step reported")
PY
