#!/bin/bash
# widget_gallery.sh GAME CLEAN_LOG SCRIPTS RUN [WINDOW]: the shared widgets on their own screen
# (--scene WidgetGallery, widget_gallery.txt): the gallery, the costume put on and taken off, and
# the mouse pointer held and released. WINDOW (any word) runs the game in a window under a
# virtual X server instead of headless. Screenshots in RUN/data.
set -eu
game=$1 clean_log=$2 scripts=$3 run=$4 window=${5:-}
rm -rf "$run"
mkdir -p "$run"
mode=(--headless)
launcher=()
if [ -n "$window" ]; then
  mode=()
  launcher=(xvfb-run -a -s "-screen 0 800x1100x24")
fi
"$clean_log" "${launcher[@]}" "$game" "${mode[@]}" --scene WidgetGallery --data-dir "$run/data" --fixed-dt 0.0166 \
  --script "$scripts/widget_gallery.txt"
shots="$run/data"
# The costume's buttons change with a tap, and come back with the other.
! cmp -s "$shots/widget-gallery.png" "$shots/widget-gallery-costume-on.png" ||
  { echo "putting the costume on changed nothing on screen"; exit 1; }
cmp -s "$shots/widget-gallery.png" "$shots/widget-gallery-costume-off.png" ||
  { echo "taking the costume off did not bring the first buttons back"; exit 1; }
# The pointer shows, and changes its picture while the button is held.
! cmp -s "$shots/widget-gallery-costume-off.png" "$shots/widget-gallery-pointer-up.png" ||
  { echo "the pointer's picture is not on the screenshot"; exit 1; }
! cmp -s "$shots/widget-gallery-pointer-down.png" "$shots/widget-gallery-pointer-up.png" ||
  { echo "the pointer looks the same held and released"; exit 1; }
