#!/bin/bash
# social.sh GAME CLEAN_LOG SCRIPTS SAVES_PY RUN [WRAPPER...]: social switches on in the running
# game. The player's own document users/{uid} is written on the embedded backend, the friend
# pool fills from the backend's seed players (content/Server/SocialSeed.yaml), the seed player
# Marigold writes a gift into the player's feed as herself, the live feed query brings it in and
# the claim pays it once: one ledger row under "feed:{entry}", the entry History on the backend
# (screenshots in RUN: gift-arrived.png, gift-claimed.png). With WRAPPER (xvfb-run …) in a window.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$5
shift 5
wrapper=("$@")
video=(--headless)
if [[ ${#wrapper[@]} -gt 0 ]]; then video=(); fi
rm -rf "$run"
mkdir -p "$run"
"${wrapper[@]}" "$game" "${video[@]}" --data-dir "$run/data" --fixed-dt 0.0166 --clock 1800000000 \
  --script "$scripts/social_setup.txt" >"$run/setup.log" 2>&1 || { cat "$run/setup.log"; exit 1; }
(cd "$run" && CLEAN_LOG_KEEP="$run/social.log" "${wrapper[@]}" "$clean_log" "$game" "${video[@]}" \
  --data-dir "$run/data" --fixed-dt 0.0166 --clock continue --seed 7 --script "$scripts/social.txt")
python3 - "$run/data" <<'PY'
import json, sqlite3, sys, pathlib
data = pathlib.Path(sys.argv[1])
db = sqlite3.connect(str(data / "backend" / "documents.sqlite3"))
rows = db.execute("SELECT collection, id, body FROM documents").fetchall()
users = [r for r in rows if r[0] == "users" and not r[1].startswith("seed-")]
if len(users) != 1: sys.exit(f"expected the player's own users document, found {len(users)}")
uid = users[0][1]
feed = [json.loads(r[2]) for r in rows if r[0] == f"users/{uid}/feed"]
if len(feed) != 1: sys.exit(f"expected one feed entry, found {len(feed)}")
entry = feed[0]
if entry["AuthorId"]["s"] != "seed-marigold": sys.exit(f"the entry's author is {entry['AuthorId']}")
if entry["Type"]["i"] != 2: sys.exit(f"the claimed gift is of type {entry['Type']} (History is 2)")
log = (data.parent / "social.log").read_text(errors="replace")
rows = [line for line in log.splitlines() if "[RewardLedger] Pending row" in line and "keys=feed:" in line]
if len(rows) != 1: sys.exit(f"expected one ledger row under feed:, found {len(rows)}")
print(f"social: users/{uid} written, the seed player's gift arrived live and was claimed once")
PY
