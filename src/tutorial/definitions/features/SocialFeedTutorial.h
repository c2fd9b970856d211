#pragma once
// The social feed: while social features are on, the feed still closed and the first friend's
// order not up, put a friend's entry into the feed once the board is open, point at the feed's
// badge and then at the entry's gift until it is claimed or the feed is closed.
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Data {
class OrderState;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Tutorial {

class Actions;
class Find;
class IFeatureTutorialSettings;
class Triggers;

class SocialFeedTutorial final : public TutorialDefinition {
public:
    using OrderRecord = Framework::Data::ISaveManager<Data::OrderState>;
    using Deps = Di::Deps<Triggers, Find, Actions, IFeatureTutorialSettings, OrderRecord>;
    SocialFeedTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find, std::shared_ptr<Actions> actions,
                       std::shared_ptr<IFeatureTutorialSettings> settings, std::shared_ptr<OrderRecord> orders);

    // Social features on and friends' orders open.
    bool IsSocialEnabled() const;
    // Social features on and the feed open.
    bool IsFeedEnabled() const;

protected:
    TutorialPhase Build() override;

private:
    std::shared_ptr<Triggers> triggers_;
    std::shared_ptr<Find> find_;
    std::shared_ptr<Actions> actions_;
    std::shared_ptr<IFeatureTutorialSettings> settings_;
    std::shared_ptr<OrderRecord> orders_;
};

}  // namespace Pebblefen::Tutorial
