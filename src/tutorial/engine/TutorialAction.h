#pragma once
// One thing a tutorial step does when it begins. Invoke starts the work; the returned task ends
// when the runner may go on to the next action.
#include <string>

#include "platform/async/Task.h"

namespace Pebblefen::Tutorial {

class TutorialAction {
public:
    virtual ~TutorialAction() = default;
    virtual Async::Task<void> Invoke() = 0;
    // Told once, when a step takes the action: the tutorial and the step it runs in (an action
    // that grants keys its claim with them, so a step run again after a restart grants nothing).
    virtual void JoinStep(const std::string& /*phaseName*/, const std::string& /*stepName*/) {}
};

}  // namespace Pebblefen::Tutorial
