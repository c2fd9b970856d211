#pragma once
// The guide banner's messages: a step with guide text shows it, a step with the clear-guide flag
// clears it (the task-card strip hears that too). The banner itself comes with the pointer views.
#include <string>

namespace Pebblefen::Tutorial {

class TutorialGuideView {
public:
    struct ShowSignal {
        std::string GuideText;
    };
    struct ClearSignal {};
};

}  // namespace Pebblefen::Tutorial
