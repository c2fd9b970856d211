#pragma once
// Friends' orders: when the tip jar first stands on the open board with no popup up, scroll to
// it and point at it, then show the two screens about friends who visit and their orders.
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Framework::Ui {
class IViewDisplayManager;
}

namespace Pebblefen::Tutorial {

class Actions;
class Find;
class Triggers;

class SocialOrderTutorial final : public TutorialDefinition {
public:
    using Deps = Di::Deps<Triggers, Find, Actions, Framework::Ui::IViewDisplayManager>;
    SocialOrderTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                        std::shared_ptr<Actions> actions,
                        std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager);

protected:
    TutorialPhase Build() override;

private:
    std::shared_ptr<Triggers> triggers_;
    std::shared_ptr<Find> find_;
    std::shared_ptr<Actions> actions_;
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager_;
};

}  // namespace Pebblefen::Tutorial
