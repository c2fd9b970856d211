#pragma once
// The text hint's message: the runner hides any text hint when a step ends. The controller
// itself comes with the onboarding hints.
namespace Pebblefen::Tutorial {

class TextHintController {
public:
    struct HideSignal {};
};

}  // namespace Pebblefen::Tutorial
