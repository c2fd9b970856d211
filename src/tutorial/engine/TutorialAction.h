#pragma once
// One thing a tutorial step does when it begins. Invoke starts the work; the returned task ends
// when the runner may go on to the next action.
#include "platform/async/Task.h"

namespace Pebblefen::Tutorial {

class TutorialAction {
public:
    virtual ~TutorialAction() = default;
    virtual Async::Task<void> Invoke() = 0;
};

}  // namespace Pebblefen::Tutorial
