#pragma once
// The tutorial's own messages on the bus (the runner's pointer requests are nested in
// TutorialConfig, the guide banner's in TutorialGuideView, the text hint's in
// TextHintController). Delivered at once, on the main thread.
#include "data/DataTypes.h"

namespace Pebblefen::Tutorial {

// A tutorial phase has completed (the cosmetic progression view may then play its intro).
struct TutorialCompleteSignal {};

// Makes the runner's waits end at the next frame, until its current step completes.
struct TutorialNudgeSignal {};

// Highlights one element of the interface: its rectangle on the canvas (x, y, width, height).
struct ShowTutorialHighlightSignal {
    float X = 0, Y = 0, Width = 0, Height = 0;
};

// Hides the highlight; the runner fires it when a step ends.
struct HideTutorialHighlightSignal {};

}  // namespace Pebblefen::Tutorial
