#!/bin/bash
# network_probe.sh GAME CLEAN_LOG SCRIPTS RUN: the network probe in the game binary, headless.
# A first start makes the data folder (consent, the first island). A returning start with the
# shipped settings probes the content host's status file: "NetworkAvailable" reaches the
# backend's analytics and the loader never opens libcurl. With a remote probe address in the
# backend's remote settings the probe opens libcurl, and a closed port announces nothing.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4
rm -rf "$run"
mkdir -p "$run/data"
cd "$run/data"
events="$run/data/backend/analytics-events.jsonl"
available() { grep -c '"event":"NetworkAvailable"' "$events" || true; }
# Which shared libraries the loader opened, by the run's own loader (no tool needed).
opened() { cat "$run/$1".* | grep -oE 'file=[^ ]+' | sort -u; }

"$clean_log" "$game" --headless --data-dir "$run/data" --fixed-dt 0.0166 --seed 7 \
  --script "$scripts/../../../scripts/world.txt"
before=$(available)

LD_DEBUG=files LD_DEBUG_OUTPUT="$run/local" "$clean_log" "$game" --headless --data-dir "$run/data" \
  --fixed-dt 0.0166 --seed 7 --script "$scripts/network_probe.txt"
opened local | grep -q 'file=libyaml-cpp' || { echo "network_probe: the loader's list is empty"; exit 1; }
if opened local | grep -q 'file=libcurl'; then echo "network_probe: a local start opened libcurl"; exit 1; fi
[ "$(available)" -eq $((before + 1)) ] || { echo "network_probe: no NetworkAvailable from the local probe"; exit 1; }

printf '{"values": {"NetworkStatusUrl": "http://127.0.0.1:9/"}}\n' >"$run/data/backend/remote-config.json"
before=$(available)
LD_DEBUG=files LD_DEBUG_OUTPUT="$run/remote" "$clean_log" "$game" --headless --data-dir "$run/data" \
  --fixed-dt 0.0166 --seed 7 --script "$scripts/network_probe_remote.txt"
opened remote | grep -q 'file=libcurl' || { echo "network_probe: a remote probe address did not open libcurl"; exit 1; }
[ "$(available)" -eq "$before" ] || { echo "network_probe: a closed port announced the network"; exit 1; }
echo "network_probe: the shipped settings probe the content folder without libcurl; a remote address opens it"
