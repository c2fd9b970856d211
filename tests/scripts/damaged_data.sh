#!/usr/bin/env bash
# End to end: the game binary started on damaged data folders, each made from one real first
# run to the island. Every run must reach the island (or, where nothing can be read, a clear
# error screen) and exit 0, the damaged record must come back from its own good copy, and every
# other record file must be byte for byte what it was.
#
#   damaged_data.sh PEBBLEFEN SCRIPTS_DIR CONTENT_DIR WORK_DIR REGRESSIONS_DIR
set -euo pipefail
game=$1 scripts=$2 content=$3 work=$4 regressions=$5
rm -rf "$work"
mkdir -p "$work"
cd "$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() {  # run DATA_DIR SCRIPT [CONTENT_DIR]: the game headless on that folder; its output in DATA_DIR.log
    local out=$1.log
    if ! "$game" --headless --data-dir "$1" --content "${3:-$content}" --fixed-dt 0.0166 --script "$2" >"$out" 2>&1; then
        tail -20 "$out"
        return 1
    fi
}
# Record files a plain returning run writes anew (the board saves itself when it is shown), found
# by a control run on an undamaged copy; they are compared by that run, not byte for byte.
rewritten=" "
# The record files of a folder with their checksums, one per line, leaving out the files of the
# given record (its file, backup, companions and temporary files) and those a plain run rewrites.
records() {  # records DIR [RECORD]
    (cd "$1" && for f in Pebblefen.* Tesk.*; do
        [[ $rewritten == *" $f "* ]] && continue
        [ -n "${2:-}" ] && [[ $f == "$2"* ]] || sha256sum "$f"
    done)
}
same() { cmp -s "$1" "$2"; }
# Whether the record's file holds one of its good copies of the first run: its file or backup.
recovered() {  # recovered DIR RECORD
    same "$1/$2" "base/$2" || same "$1/$2" "base/$2.backup" || renewed "$1/$2" "base/$2" || renewed "$1/$2" "base/$2.backup"
}
# Whether a player record holds the same tree as a good copy but for the daily-session stamp,
# which every run renews (and with it the save and energy times the record is written with).
renewed() {  # renewed FILE GOOD_COPY
    [[ $1 == */Pebblefen.Data.PlayerState* ]] &&
        python3 "$(dirname "${BASH_SOURCE[0]}")/../rewards/scripts/saves.py" same "$1" "$2" LastSessionStart LastSaveTime LastEnergyRegen
}
mode() { stat -c %a "$1"; }

# The folder every case starts from: a first run to the island.
run base "$scripts/world.txt" || { echo "FAIL: the first run did not reach the island"; exit 1; }
for f in base/device-id base/preferences.json; do [ "$(mode "$f")" = 600 ] || fail "$f is $(mode "$f"), not 600"; done
[ "$(mode base)" = 700 ] || fail "the data folder is $(mode base), not 700"
# Every record has a backup, also those written only once.
for f in base/Pebblefen.*.json base/Tesk.*.json; do [ -f "$f.backup" ] || fail "$f has no backup"; done

case_of() {  # case_of NAME: a fresh copy of the base folder
    rm -rf "$1"
    cp -a base "$1"
}

# The control: an undamaged copy, run as every case is; what it changes is what a run changes.
case_of control
records control >control.before
run control "$scripts/world_again.txt" || { echo "FAIL: the control run did not reach the island"; exit 1; }
for f in $(records control | diff control.before - | sed -n 's/^> [0-9a-f]*  //p'); do rewritten+="$f "; done
[ "$rewritten" = " " ] || echo "records a plain returning run rewrites:$rewritten"

# 1. A save of 100,000 nested arrays: refused before decoding, the backup taken in its place.
P=Pebblefen.Data.PlayerState0.json
case_of nested
head -c 100000 /dev/zero | tr '\0' '\201' >nested/$P
printf '\0' >>nested/$P
records nested "$P" >nested.before
if run nested "$scripts/world_again.txt"; then
    recovered nested "$P" || fail "nested: $P did not come back from its backup"
    grep -q "Binary PlayerState nests deeper than 128 levels" nested.log || fail "nested: the refusal is not logged"
    records nested "$P" | diff nested.before - || fail "nested: other records changed"
else
    fail "nested: the game did not reach the island"
fi

# 2. A kill between a write's two renames: the record is missing, its new content whole in .tmp.
S=Pebblefen.Scripts.Data.PlayerStats0.json
case_of renames
mv renames/$S renames/$S.tmp
records renames "$S" >renames.before
if run renames "$scripts/world_again.txt"; then
    same renames/$S base/$S || fail "renames: $S is not the newer content of its temporary file"
    [ ! -e renames/$S.tmp ] || fail "renames: the temporary file is still there"
    records renames "$S" | diff renames.before - || fail "renames: other records changed"
else
    fail "renames: the game did not reach the island"
fi

# 3. A record written only once, its file damaged: its backup (from that one write) is taken.
D=Pebblefen.Data.DialogState0.json
case_of once
printf '\001garbage' >once/$D
records once "$D" >once.before
if run once "$scripts/world_again.txt"; then
    recovered once "$D" || fail "once: $D did not come back"
    records once "$D" | diff once.before - || fail "once: other records changed"
else
    fail "once: the game did not reach the island"
fi

# 4. Stale temporary files beside good records: removed once the records have loaded.
case_of stale
printf 'torn' >stale/$P.tmp
printf '0' >stale/$P.version.tmp
records stale >stale.before
if run stale "$scripts/world_again.txt"; then
    [ ! -e stale/$P.tmp ] && [ ! -e stale/$P.version.tmp ] || fail "stale: a temporary file is still there"
    records stale | grep -v "$P.*tmp" | diff <(grep -v "$P.*tmp" stale.before) - || fail "stale: records changed"
else
    fail "stale: the game did not reach the island"
fi

# 5. A kept downloaded catalog of nested aliases (366 bytes for billions of nodes): refused with
#    its file and line, and the shipped catalog used.
case_of aliases
mkdir -p aliases/cache/catalogs
cp "$regressions/catalog/alias-bomb.yaml" aliases/cache/catalogs/catalog.yaml
records aliases >aliases.before
if run aliases "$scripts/world_again.txt"; then
    grep -q "catalog.yaml:[0-9]*: the document builds more than 250000 nodes" aliases.log ||
        fail "aliases: the catalog's error does not name the limit"
    records aliases | diff aliases.before - || fail "aliases: records changed"
else
    fail "aliases: the game did not reach the island"
fi

# 6. A content host whose package claims 500 MB for a file that its catalog gives no size:
#    refused before anything is read, on the boot's error panel (a fresh data folder).
cp -a "$content" hostile-content
cp "$regressions/zip/claims-500mb.zip" hostile-content/Remote/Preload.zip
sed -i -e "s/Preload: {zip: Preload.zip, size: [0-9]*}/Preload: {zip: Preload.zip}/" \
    -e "/CosmeticStrings\/en:/s/, size: [0-9]*//" hostile-content/catalog.yaml
printf 'wait-scene Bootstrap 5\nwait-object Canvas/ErrorPanel 60\nquit\n' >error-panel.txt
if run package error-panel.txt hostile-content; then
    grep -q "Text/CosmeticStrings/en.txt' has 500000000 bytes, more than the 67108864" package.log ||
        fail "package: the error does not name the cap"
else
    fail "package: the game did not show the error panel"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "every damaged data folder reached the island with no record lost"
