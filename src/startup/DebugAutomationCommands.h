#pragma once
// The debug menu's settings a script may set until the menu has its window:
// "go-button-mode MODE" (what a task card's Go button does: Focus, AutoComplete or Teleport), "go-task TASK" (the Go of a task's card, as the task list will press it), and
// "claim-achievement ID" (the claim of a reached achievement, as the achievement list's button does),
// and the tutorial's views as a step shows them: "tutorial-point PATH" (the hand at the object of
// that scene path, following its visibility), "tutorial-highlight PATH" (the mask's hole over it),
// "tutorial-guide TEXT" (the guide banner; "_" for spaces), "tutorial-move TEXT" (the move prompt,
// "off" to switch it off) and "tutorial-hide" (all put away); "tutorial-text-hint AREA/HEIGHT/TEXT"
// (the text hint in area World, MergeArea or UI at height Highest, High, Middle, Low or Lowest;
// "off" hides it).
#include <string>

namespace Di {
class SceneContextRunner;
}

namespace Pebblefen::Startup {

// Whether `name` is one of these commands.
bool IsDebugCommand(const std::string& name);
bool RunDebugCommand(Di::SceneContextRunner& contexts, const std::string& name, const std::string& argument,
                     std::string& error);

}  // namespace Pebblefen::Startup
