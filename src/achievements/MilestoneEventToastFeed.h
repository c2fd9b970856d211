#pragma once
// Shows a running event's progress when its points rise: on every change of a statistic, for each
// running event whose StatId it is, the first milestone of its free track still on its way
// (Unlocked, below its target) goes to the milestone toast as "{current}/{target}", once some
// of it is earned. An event
// whose free milestones are all reached shows nothing. The toast's tap does nothing yet: the
// event windows it will open come with the timed events.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}

namespace Pebblefen::Achievements {

class AchievementSetCache;
class AchievementTracker;
struct RefreshAchievementsSignal;

class MilestoneEventToastFeed {
public:
    using Deps = Di::Deps<Di::SignalBus, AchievementSetCache, AchievementTracker, Framework::Core::ITimeProvider>;
    MilestoneEventToastFeed(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<AchievementSetCache> setCache,
                            std::shared_ptr<AchievementTracker> tracker,
                            std::shared_ptr<Framework::Core::ITimeProvider> time);

private:
    void OnRefresh(const RefreshAchievementsSignal& signal);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<AchievementSetCache> setCache_;
    std::shared_ptr<AchievementTracker> tracker_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Achievements
