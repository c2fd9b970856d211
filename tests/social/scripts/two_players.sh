#!/bin/bash
# two_players.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: two players on two devices (data
# folders a and b) sharing one backend server folder. A switches social on; B switches it on, finds A
# in its friend pool and sends A a gift as filling A's order does; A's live feed brings it in, it
# raises A's feed count, and A's claim pays it once (one ledger row under "feed:{entry}", the entry
# History, the count back to 0). Screenshot in RUN/a: gift-from-b.png. With WRAPPER (xvfb-run …) in a window.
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
    --seed 7 --script "$scripts/$2" >"$run/$3" 2>&1 || { cat "$run/$3"; exit 1; }
}
play a social_setup.txt a-setup.log 1800000000
play b social_setup.txt b-setup.log 1800000000
play a two_players_on.txt a-on.log continue
play b two_players_b.txt b-gift.log continue
(cd "$run" && CLEAN_LOG_KEEP="$run/a-seen.log" "${wrapper[@]}" "$clean_log" "$game" \
  "${video[@]}" --data-dir "$run/a" "${server[@]}" --fixed-dt 0.0166 --clock continue --seed 7 \
  --script "$scripts/two_players_a.txt")
python3 "$saves" show "$run/a" Pebblefen.Data.PlayerState >"$run/a-before.json"
(cd "$run" && CLEAN_LOG_KEEP="$run/a-claim.log" "${wrapper[@]}" "$clean_log" "$game" \
  "${video[@]}" --data-dir "$run/a" "${server[@]}" --fixed-dt 0.0166 --clock continue --seed 7 \
  --script "$scripts/two_players_claim.txt")
python3 "$saves" show "$run/a" Pebblefen.Data.PlayerState >"$run/a-after.json"
python3 - "$run" <<'PY'
import json, sqlite3, sys, pathlib
run = pathlib.Path(sys.argv[1])
db = sqlite3.connect(str(run / "server" / "documents.sqlite3"))
rows = db.execute("SELECT collection, id, body FROM documents").fetchall()
users = [r[1] for r in rows if r[0] == "users" and not r[1].startswith("seed-")]
if len(users) != 2: sys.exit(f"expected both players' users documents, found {len(users)}")
before = json.loads((run / "a-before.json").read_text())
after = json.loads((run / "a-after.json").read_text())
a = before.get("SelfId")
b = next(u for u in users if u != a)
feed = [json.loads(r[2]) for r in rows if r[0] == f"users/{a}/feed"]
gifts = [e for e in feed if e["AuthorId"]["s"] == b]
if len(gifts) != 1: sys.exit(f"expected one entry from B in A's feed, found {len(gifts)} of {len(feed)}")
if gifts[0]["Type"]["i"] != 2: sys.exit(f"the claimed gift is of type {gifts[0]['Type']} (History is 2)")
log = (run / "a-claim.log").read_text(errors="replace")
paid = [l for l in log.splitlines() if "[RewardLedger] Pending row" in l and "keys=feed:" in l]
if len(paid) != 1: sys.exit(f"expected one ledger row under feed:, found {len(paid)}")
if before.get("SocialFeedCount") != 1: sys.exit(f"A's feed count after the gift is {before.get('SocialFeedCount')}")
if after.get("SocialFeedCount", 0) != 0: sys.exit(f"A's feed count after the claim is {after.get('SocialFeedCount')}")
print(f"two players: B ({b}) gifted A ({a}) live; A's feed count went to 1, the claim paid once and cleared it")
PY
