#!/bin/bash
# avatar.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: layered avatar portraits in the game.
# A first start writes the records; the first order is then the tutorial friend's, carrying the
# friend's saved avatar (long red hair, a green top through its mask, star glasses). avatar.txt
# shows its card on the board and then the level view with the player's own preset face
# (screenshots in RUN: friend-card.png, level-view.png). With WRAPPER (xvfb-run …) in a window.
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
order=ActiveOrders.Cafe-Zone01-01Cafe-001Coffee
python3 "$saves_py" set "$run/data" Pebblefen.Scripts.Data.OrderState "$order.IsSocial=true" \
  "$order.SocialId=\"Tutorial\"" "$order.SocialName=\"EagleDash\"" \
  "$order.Avatar={\"AvatarPartSelections\": {\"body\": \"body_b\", \"head\": \"head_2\", \"eyes\": \"eyes_3\", \"eyebrow\": \"eyebrow_1\", \"lips\": \"lips_2\", \"hair_front\": \"hair_front_2\", \"clothes_top\": \"clothes_top_tee_body_b\", \"glasses\": \"glasses_star\", \"background\": \"\"}, \"AvatarColorSelections\": {\"body\": \"#C68A5E\", \"head\": \"#C68A5E\", \"hair_front\": \"#B33A2E\", \"clothes_top\": \"#4F9A5B\", \"glasses\": \"#D6323C\", \"background\": \"#F6E3A1\"}}"
(cd "$run" && CLEAN_LOG_KEEP="$run/avatar.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/avatar.txt")
for shot in friend-card.png level-view.png; do
  [[ -s "$run/data/$shot" ]] || { echo "avatar: $shot was not taken"; exit 1; }
done
echo "avatar: the friend's card and the level view show layered portraits"
