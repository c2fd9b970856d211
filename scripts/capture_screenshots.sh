#!/usr/bin/env bash
# Runs every end-to-end script the way the tests do and keeps their screenshots (a script writes
# them into its data folder), plus one at exit of each run, in OUT_DIR: to compare two builds pixel for pixel with tools/shotdiff.
#   scripts/capture_screenshots.sh build/src/startup/pebblefen /tmp/shots-before
#   ... change, build ...
#   scripts/capture_screenshots.sh build/src/startup/pebblefen /tmp/shots-after
#   build/tools/shotdiff/shotdiff /tmp/shots-before /tmp/shots-after
# The window runs need xvfb-run; without it they are left out (and reported).
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 PEBBLEFEN_BINARY OUT_DIR" >&2
  exit 2
fi
repo=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "$1")
out=$(mkdir -p "$2" && cd "$2" && pwd)
scripts="$repo/tests/scripts"
content="$repo/content"
data="$out/data"
rm -rf "$data" && mkdir -p "$data"
cd "$out"

keep() {  # DATA_DIR: the screenshots a script wrote into its data folder
  find "$data/$1" -maxdepth 1 -name '*.png' -exec cp {} "$out"/ \;
}
headless() {  # NAME DATA_DIR ARGS...
  local name=$1 dir=$2
  shift 2
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$bin" --headless --content "$content" --data-dir "$data/$dir" --fixed-dt 0.0166 --screenshot "$name-exit.png" "$@" \
    >"$out/$name.log" 2>&1 || { echo "capture: $name failed (see $out/$name.log)" >&2; exit 1; }
  keep "$dir"
}
window() {  # NAME DATA_DIR ARGS...
  local name=$1 dir=$2
  shift 2
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 800x1100x24" \
    "$bin" --content "$content" --data-dir "$data/$dir" --screenshot "$name-exit.png" "$@" \
    >"$out/$name.log" 2>&1 || { echo "capture: $name failed (see $out/$name.log)" >&2; exit 1; }
  keep "$dir"
}

headless boot boot --script "$scripts/boot.txt"
headless headless shot --frames 30
headless world world --script "$scripts/world.txt"
headless world_again world --script "$scripts/world_again.txt"
headless board board --script "$repo/tests/board/scripts/board.txt"
headless board_again board --script "$repo/tests/board/scripts/board_again.txt"
headless first_minutes first-minutes --clock 1800000000 --script "$scripts/first_minutes.txt"
headless widget_gallery widget-gallery --scene WidgetGallery --script "$repo/tests/ui/scripts/widget_gallery.txt"
if command -v xvfb-run >/dev/null; then
  window window window --frames 30
  window world_window window-world --script "$scripts/world_window.txt"
  window first_minutes_window window-first-minutes --fixed-dt 0.0166 --clock 1800000000 --script "$scripts/first_minutes.txt"
  window widget_gallery_window window-widget-gallery --fixed-dt 0.0166 --scene WidgetGallery \
    --script "$repo/tests/ui/scripts/widget_gallery.txt"
else
  echo "capture: no xvfb-run, the window runs are left out" >&2
fi
ls "$out"/*.png
