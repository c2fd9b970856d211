#pragma once
// The achievements as the rewards' session trackers hear them (IAchievementsProgress), for the
// whole run: the statistics start counting once the achievements are switched on, and a weekly
// roll starts the week's statistics over. The initializer in the user-interface scene raises
// both.
#include <functional>

#include "framework/core/EventHandlers.h"
#include "platform/di/Deps.h"
#include "rewards/IAchievementsProgress.h"

namespace Pebblefen::Achievements {

class AchievementsProgress final : public Rewards::IAchievementsProgress {
public:
    using Interfaces = Di::Interfaces<Rewards::IAchievementsProgress>;
    using Deps = Di::Deps<>;

    ListenerId AddOnStarted(std::function<void()> handler) override { return started_.Add(std::move(handler)); }
    void RemoveOnStarted(ListenerId id) override { started_.Remove(id); }
    ListenerId AddOnWeeklyReset(std::function<void()> handler) override { return reset_.Add(std::move(handler)); }
    void RemoveOnWeeklyReset(ListenerId id) override { reset_.Remove(id); }

    void RaiseStarted() { started_.Raise("AchievementsProgress started"); }
    void RaiseWeeklyReset() { reset_.Raise("AchievementsProgress weekly reset"); }

private:
    Framework::Core::EventHandlers<> started_, reset_;
};

}  // namespace Pebblefen::Achievements
