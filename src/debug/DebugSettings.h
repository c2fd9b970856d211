#pragma once
// The debug switches other features read, with their defaults; one set for the run, in the
// preload scene's container.
#include <string>

namespace Pebblefen::Debug {

struct DebugSettings {
    // While on, the tutorial runner never starts (an island being tried out).
    bool IsTestingIsland = false;
    // While on, no tutorial starts either: set by automation that plays another feature from a
    // fresh profile (the script command "tutorials-off").
    bool AreTutorialsOff = false;
    // What a task card's Go button does: "Focus", "Auto Complete" or "Teleport" (IGoButtonMode).
    std::string GoButtonMode = "Focus";
};

}  // namespace Pebblefen::Debug
