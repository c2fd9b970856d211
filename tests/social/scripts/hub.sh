#!/bin/bash
# hub.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: the social hub from the bottom bar, with
# two players (data folders a and b) sharing one backend server folder. A opens the hub (the
# friend list, as the feed is empty), copies and shares its code and hides the suggestions; B
# types A's code (lower case: refused; three dashed groups: sent); A accepts B's request from the
# hub (hidden until the backend answers); B sends a gift; A claims it once from the hub and removes
# B behind the question. Screenshots in RUN/a and RUN/b. With WRAPPER (xvfb-run …) in a window.
set -eu
game=$1 clean_log=$2 scripts=$3 saves=$4 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run"
server=(--server-dir "$run/server")
play() {  # play DEVICE SCRIPT LOG CLOCK
  "${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/$1" "${server[@]}" --fixed-dt 0.0166 --clock "$4" \
    --seed 7 --log-level info --script "$2" >"$run/$3" 2>&1 || { cat "$run/$3"; exit 1; }
}
play a "$scripts/social_setup.txt" a-setup.log 1800000000
play b "$scripts/social_setup.txt" b-setup.log 1800000000
play a "$scripts/hub_a_open.txt" a-open.log continue
# A's code, as the backend issued it, typed by B in lower case and in three dashed groups.
code=$(python3 - "$run" <<'PY'
import json, sqlite3, sys, pathlib
run = pathlib.Path(sys.argv[1])
db = sqlite3.connect(str(run / "server" / "documents.sqlite3"))
rows = db.execute("SELECT id, body FROM documents WHERE collection = 'social'").fetchall()
codes = [json.loads(b)["FriendCode"]["s"] for i, b in rows if not i.startswith("seed-") and "FriendCode" in json.loads(b)]
if len(codes) != 1: sys.exit(f"expected A's friend code alone, found {codes}")
print(codes[0])
PY
)
lower=$(echo "$code" | tr 'A-Z' 'a-z')
grouped="${code:0:3}-${code:3:3}-${code:6:3}"
sed -e "s/@LOWER@/$lower/" -e "s/@GROUPED@/$grouped/" "$scripts/hub_b_find.txt" >"$run/hub_b_find.txt"
play b "$run/hub_b_find.txt" b-find.log continue
# The backend answers each call after 2 s while A accepts, so the hidden hub can be seen.
mkdir -p "$run/a/backend"
echo '{"operations": {"call": {"delaySeconds": 2}}}' >"$run/a/backend/config.json"
play a "$scripts/hub_a_accept.txt" a-accept.log continue
rm "$run/a/backend/config.json"
play b "$scripts/hub_b_gift.txt" b-gift.log continue
(cd "$run" && CLEAN_LOG_KEEP="$run/a-claim.log" "${wrapper[@]}" "$clean_log" "$game" \
  "${video[@]}" --data-dir "$run/a" "${server[@]}" --fixed-dt 0.0166 --clock continue --seed 7 \
  --script "$scripts/hub_a_claim.txt")
python3 "$saves" show "$run/a" Pebblefen.Data.PlayerState >"$run/a-after.json"
python3 - "$run" "$code" <<'PY'
import json, sys, pathlib
run, code = pathlib.Path(sys.argv[1]), sys.argv[2]
find = (run / "b-find.log").read_text(errors="replace")
sent = [l for l in find.splitlines() if "[ServerFunction] Call requestFriendWithCode" in l]
if len(sent) != 1: sys.exit(f"B sent {len(sent)} requests by code (the lower-case one must not go out)")
log = (run / "a-claim.log").read_text(errors="replace")
paid = [l for l in log.splitlines() if "[RewardLedger] Pending row" in l and "keys=feed:" in l]
if len(paid) != 1: sys.exit(f"expected one ledger row under feed:, found {len(paid)}")
after = json.loads((run / "a-after.json").read_text())
if after.get("SavedFriends"): sys.exit(f"A still has saved friends after the removal: {list(after['SavedFriends'])}")
if after.get("SocialFeedCount", 0) != 0: sys.exit(f"A's feed count after the claim is {after.get('SocialFeedCount')}")
print(f"hub: B found A by {code}, A accepted from the hub, claimed B's gift once and removed B")
PY
