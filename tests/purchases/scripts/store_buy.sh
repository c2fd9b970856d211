#!/bin/bash
# store_buy.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW...]: a gem pack bought through the store layer in
# the game binary (store_buy.txt). With WINDOW the payment sheet shows and is paid by a click
# (its screenshot in RUN/shots). Afterwards the paid order waits, unconfirmed, in the store's own
# folder beside the backend's, and the next start hears it again in the purchases fetch, as does
# a fresh data folder on the same backend server (a reinstall).
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4
shift 4
window=("$@")
mode=(--headless)
[ ${#window[@]} -gt 0 ] && mode=()
rm -rf "$run"
mkdir -p "$run/shots"
script="$run/script.txt"
cat "$scripts/store_buy.txt" >"$script"
[ ${#window[@]} -gt 0 ] && cat "$scripts/store_buy_window.txt" >>"$script"
cat "$scripts/store_buy_end.txt" >>"$script"
cd "$run/shots"
server=(--server-dir "$run/server")
"${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" "${server[@]}" --fixed-dt 0.0166 --clock 1800000000 --script "$script" \
  >"$run/first.log" 2>&1 || { cat "$run/first.log"; exit 1; }
orders="$run/server/appstore/orders.json"
grep -q '"cart":\["Premium1"\]' "$orders" || { echo "no unconfirmed Premium1 order in $orders"; cat "$run/first.log" | tail -30; exit 1; }
# The next start reports it again while the store replays unfinished orders.
cat >"$run/again.txt" <<'STEPS'
wait-scene GameHub 60
advance 1
store start
wait-log 5 Pending order transaction ID: GPA.
wait-log 5 will be retried on next launch
quit
STEPS
"${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data" "${server[@]}" --fixed-dt 0.0166 --clock continue \
  --script "$run/again.txt" >"$run/again.log" 2>&1 || { cat "$run/again.log"; exit 1; }
# A reinstall: a fresh data folder on the same server, whose store reports the paid order as well.
{ sed -n '1,/^advance 1$/p' "$scripts/store_buy.txt"; sed -n '/^store start$/,$p' "$run/again.txt"; } >"$run/reinstall.txt"
"${window[@]}" "$game" "${mode[@]}" --data-dir "$run/data2" "${server[@]}" --fixed-dt 0.0166 --clock 1800000600 \
  --script "$run/reinstall.txt" >"$run/reinstall.log" 2>&1 || { cat "$run/reinstall.log"; exit 1; }
grep -q '"cart":\["Premium1"\]' "$orders" || { echo "the order left the store without being delivered"; exit 1; }
echo "store: a gem pack bought through the store layer; the unconfirmed order comes back at the next start and after a reinstall"
