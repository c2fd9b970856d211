#pragma once
// Filling an order by dragging: while the cafe's second coffee order is up and the board holds
// one of its items, the hand drags that item to the order's card until the order is filled, the
// item is gone or the order is; then the merge prompt goes back to any pair.
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Tutorial {

class Actions;
class Find;
class Triggers;

class PartialCompletionTutorial final : public TutorialDefinition {
public:
    static constexpr const char* kOrder = "Cafe-Zone01-01Cafe-005Coffee";

    using Deps = Di::Deps<Triggers, Find, Actions>;
    PartialCompletionTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                              std::shared_ptr<Actions> actions);

protected:
    TutorialPhase Build() override;

private:
    std::shared_ptr<Triggers> triggers_;
    std::shared_ptr<Find> find_;
    std::shared_ptr<Actions> actions_;
};

}  // namespace Pebblefen::Tutorial
