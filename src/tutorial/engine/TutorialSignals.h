#pragma once
// The tutorial's own messages on the bus (the runner's pointer requests are nested in
// TutorialConfig, the guide banner's in TutorialGuideView, the text hint's in
// TextHintController). Delivered at once, on the main thread.
#include "data/DataTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Tutorial {

// A tutorial phase has completed (the cosmetic progression view may then play its intro).
struct TutorialCompleteSignal {};

// Makes the runner's waits end at the next frame, until its current step completes.
struct TutorialNudgeSignal {};

// Highlights one element of the interface: the mask's cut-out follows Target's rectangle every
// frame; without a target it stands at the rectangle given (canvas units from the bottom-left
// corner of the mask, y up: x, y of the rectangle's bottom-left corner, width, height).
struct ShowTutorialHighlightSignal {
    float X = 0, Y = 0, Width = 0, Height = 0;
    Engine::Ref<Engine::GameObject> Target;
};

// Hides the highlight; the runner fires it when a step ends.
struct HideTutorialHighlightSignal {};

// A tutorial step holds the offer popups back (true) or lets them show again (false); the shop
// keeps them back while a tutorial or a dialog holds them.
struct TutorialOfferHoldSignal {
    bool IsBlocked = false;
};

}  // namespace Pebblefen::Tutorial
