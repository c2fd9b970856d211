#!/bin/bash
# store_buy.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW...]: the purchase pipeline in the game binary
# (store_buy.txt): an offer, a gem pack and a free pack, each granted once, shown and Delivered,
# then listed by the reward history. With WINDOW the payment sheet shows over the processing
# message and is paid by a click (screenshots in RUN/data). Afterwards every order is confirmed
# at the store, and the next start grants nothing again.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4
shift 4
window=("$@")
mode=(--headless)
[ ${#window[@]} -gt 0 ] && mode=()
rm -rf "$run"
mkdir -p "$run"
script="$run/script.txt"
while IFS= read -r line; do
  case "$line" in
    "#sheet "*)
      [ ${#window[@]} -gt 0 ] || continue
      IFS='|' read -r title price name <<<"${line#\#sheet }"
      sed -e "s/TITLE/$title/" -e "s/PRICE/$price/" -e "s/NAME/$name/" "$scripts/store_buy_window.txt" ;;
    *) printf '%s\n' "$line" ;;
  esac
done <"$scripts/store_buy.txt" >"$script"
server=(--server-dir "$run/server")
"${window[@]}" "$game" "${mode[@]}" --log-level info --data-dir "$run/data" "${server[@]}" --fixed-dt 0.0166 \
  --clock 1800000000 --script "$script" >"$run/first.log" 2>&1 || { tail -60 "$run/first.log"; exit 1; }
orders="$run/server/appstore/orders.json"
if [ -f "$orders" ] && grep -q '"cart"' "$orders"; then echo "an order stayed unconfirmed: $(cat "$orders")"; exit 1; fi
for kind in "Offer Bundle00999_1" "Sku Premium1" "Offer None"; do
  n=$(grep -c "Granted ($kind)" "$run/first.log" || true)
  [ "$n" = 1 ] || { echo "'$kind' was granted $n times"; exit 1; }
done
# The next start: nothing is owed, nothing granted or shown again.
cat >"$run/again.txt" <<'STEPS'
wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-log 10 Store successfully initialized
advance 3
quit
STEPS
"${window[@]}" "$game" "${mode[@]}" --log-level info --data-dir "$run/data" "${server[@]}" --fixed-dt 0.0166 \
  --clock continue --script "$run/again.txt" >"$run/again.log" 2>&1 || { tail -40 "$run/again.log"; exit 1; }
if grep -q "Granted (\|Replay (" "$run/again.log"; then echo "the restart granted again"; exit 1; fi
echo "purchases: an offer, a gem pack and a free pack granted once each, shown, delivered and listed"
