#pragma once
// The debug switches other features read, with their defaults (the game's live behaviour); one
// set for the run, in the preload scene's container, never saved.
#include <string>

#include "board/PowerMergeSettings.h"

namespace Pebblefen::Debug {

struct DebugSettings {
    using PowerMergeStyle = Board::PowerMergeStyle;

    // What a task card's Go button does: "Focus", "Auto Complete" or "Teleport" (IGoButtonMode).
    std::string GoButtonMode = "Focus";
    // While on, the tutorial runner never starts (an island being tried out).
    bool IsTestingIsland = false;
    // The power merge's values, read only for keys the power-merge settings were told to override.
    bool IsPowerMergeEnabled = true;
    int PowerMergeThreshold = 4;
    bool IsAutoPowerMerge = true;
    PowerMergeStyle PowerMergeType = PowerMergeStyle::Adjacent;
    // The offer the offer items force, an index into the offer catalogue (-1: none selected).
    int SelectedOfferIndex = -1;
    // While on, one debug order is added after the next finished order.
    bool DebugOrder = false;
    // While on, no tutorial starts either: set by automation that plays another feature from a
    // fresh profile (the script command "tutorials-off").
    bool AreTutorialsOff = false;
};

}  // namespace Pebblefen::Debug
