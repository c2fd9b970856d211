#pragma once
// The reward queue: once the walls of the cafe are repaired and a coffee producer waits in the
// queue, point at the queue until two coffee producers stand on the board (skipped on a full
// board). Wins over the other feature tutorials that could start at the same moment.
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Tutorial {

class Actions;
class Find;
class Triggers;

class RewardQueueTutorial final : public TutorialDefinition {
public:
    using Deps = Di::Deps<Triggers, Find, Actions>;
    RewardQueueTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                        std::shared_ptr<Actions> actions);

    int Priority() const override { return 1; }

protected:
    TutorialPhase Build() override;

private:
    std::shared_ptr<Triggers> triggers_;
    std::shared_ptr<Find> find_;
    std::shared_ptr<Actions> actions_;
};

}  // namespace Pebblefen::Tutorial
