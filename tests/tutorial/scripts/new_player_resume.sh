#!/bin/bash
# new_player_resume.sh GAME SCRIPTS RUN: the new player's tutorial killed after each step and
# restarted on the same data folder. Each run waits for the step the restart must resume at,
# plays on to the end of the next step, and is killed (SIGKILL) as the runner moves past it. A
# step that saves resumes at the step after it; one that does not (the pause, the board button,
# the task on the island) runs again. The coffee merge, the always-skipped serve step and the
# board's idle hint follow one another in one frame, so they are killed as one. The last run
# finds the tutorial completed: nothing starts. Logs and screenshots in RUN.
set -eu
game=$1 scripts=$2 run=$3
rm -rf "$run"
mkdir -p "$run"
data="$run/data"
board='click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/MergeGrid/Tiles/-3_1 5
advance 0.5'
dialog=$(for i in $(seq 14); do echo "click-if DialogCanvas/DialogBox/Box 1"; done)
# The steps' moves, by the step that ends with them.
declare -A moves=(
  [Delay]=''
  [IntroDialog]="wait-object DialogCanvas/DialogBox/Box 10
$dialog"
  [Inventory]="$board"
  [MergeCoffeeProducer]='drag MergeArea/MergeGrid/Tiles/-1_1 MergeArea/MergeGrid/Tiles/-3_1'
  [TapCoffeeProducer]="$board
click MergeArea/MergeGrid/Tiles/-3_1
click MergeArea/MergeGrid/Tiles/-3_1"
  [DragToOrder]="$board
wait-object MergeArea/MergeGrid/Tiles/-3_2 5
drag MergeArea/MergeGrid/Tiles/-3_2 MergeArea/BoardCanvas/TaskCardView/Scroll/Content/Card0/Requirements/Req0"
  [MergeCoffee]="$board
click MergeArea/MergeGrid/Tiles/-3_1
advance 0.5
click MergeArea/MergeGrid/Tiles/-3_1
advance 0.5
click MergeArea/MergeGrid/Tiles/-3_1
advance 1.5
drag MergeArea/MergeGrid/Tiles/-4_1 MergeArea/MergeGrid/Tiles/-3_2"
  [TaskReady]="$board
wait-object MergeArea/BoardCanvas/TaskCardView/TaskAvailable 5
click MergeArea/BoardCanvas/TaskCardView/TaskAvailable"
  [OpenTask]='advance 1
click Tasks/01Cafe/001ClearDoor/Button/Pin'
  [CompleteTask]="wait-object UiRoot/PebblefenMvp/UserInterface/Region/TaskRequirementView/Window/btnComplete 5
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/TaskRequirementView/Window/btnComplete
wait-object DialogCanvas/DialogBox/Box 10
$(for i in 1 2 3 4; do echo "click-if DialogCanvas/DialogBox/Box 1"; done)
wait-object DialogCanvas/DialogBox/Box/Panel/Choices/Choice0 5
advance 0.5
click DialogCanvas/DialogBox/Box/Panel/Choices/Choice0
$dialog"
)
# Each run: the step it resumes at, the steps it plays (their moves in turn), and the runner's
# line that it kills at (the next step, or the end).
runs=(
  "Delay|Delay|Current Tutorial Step: NewPlayer IntroDialog"
  "Delay|Delay IntroDialog|Current Tutorial Step: NewPlayer Inventory"
  "Inventory|Inventory|Current Tutorial Step: NewPlayer MergeCoffeeProducer"
  "Inventory|Inventory MergeCoffeeProducer|Current Tutorial Step: NewPlayer TapCoffeeProducer"
  "TapCoffeeProducer|TapCoffeeProducer|Current Tutorial Step: NewPlayer DragToOrder"
  "DragToOrder|DragToOrder|Current Tutorial Step: NewPlayer MergeCoffee"
  "MergeCoffee|MergeCoffee|Current Tutorial Step: NewPlayer TaskReady"
  "TaskReady|TaskReady|Current Tutorial Step: NewPlayer OpenTask"
  "OpenTask|OpenTask|Current Tutorial Step: NewPlayer CompleteTask"
  "OpenTask|OpenTask CompleteTask|Tutorial Complete!"
)
n=0
for entry in "${runs[@]}"; do
  IFS='|' read -r resume steps killAt <<<"$entry"
  n=$((n + 1))
  script="$run/run$n.txt"
  {
    echo "wait-scene Bootstrap 5"
    if [ "$n" -eq 1 ]; then
      echo "wait-scene Preloader 60"
      echo "wait-object Canvas/PrivacyPanel/btnOk 10"
      echo "click Canvas/PrivacyPanel/AgeToggle/Box"
      echo "click Canvas/PrivacyPanel/PolicyToggle/Box"
      echo "click Canvas/PrivacyPanel/btnOk"
    fi
    echo "wait-scene GameHub 60"
    echo "wait-log 20 Current Tutorial Step: NewPlayer $resume ("
    for step in $steps; do
      [ "$step" = "$resume" ] || echo "wait-log 20 Current Tutorial Step: NewPlayer $step ("
      echo "${moves[$step]}"
    done
    echo "wait-log 20 $killAt"
    # A moment after the step: what the step did is saved by its own records too, and their
    # writes, which run beside the game, have ended before the mark the run is killed at.
    echo "advance 1"
    echo "command saves-written"
    echo "screenshot killed-$n.png"
    echo "advance 600"
  } >"$script"
  log="$run/run$n.log"
  "$game" --headless --data-dir "$data" --fixed-dt 0.0166 --clock 1800000000 --log-level info \
    --script "$script" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 1200); do
    [ -s "$data/killed-$n.png" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ ! -s "$data/killed-$n.png" ]; then
    echo "run $n (resuming at $resume) did not reach '$killAt':" >&2
    grep -E '^automation:|^\[(error|exception)\]|Current Tutorial Step' "$log" >&2 || true
    exit 1
  fi
  # A kill can land inside a record's write (the records save beside the game while it runs on):
  # the next start then names the file it recovers, which is what a kill leaves, not a fault.
  if grep -E '^\[(error|exception)\]' "$log" | grep -v 'is missing but its backup exists$' >&2; then
    echo "run $n logged an error" >&2
    exit 1
  fi
  echo "run $n: resumed at $resume, killed after: $steps"
done
# A last start: the tutorial is done, no step runs again.
cat >"$run/after.txt" <<'STEPS'
wait-scene Bootstrap 5
wait-scene GameHub 60
advance 5
quit
STEPS
"$game" --headless --data-dir "$data" --fixed-dt 0.0166 --clock 1800000000 --log-level info \
  --script "$run/after.txt" >"$run/after.log" 2>&1
if grep -q 'Current Tutorial Step' "$run/after.log"; then
  echo "the completed tutorial ran again after the restart" >&2
  exit 1
fi
echo "after the last restart no tutorial step runs"
