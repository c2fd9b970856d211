#pragma once
// Stands in for the achievements until they exist, behind the port the rewards hear them
// through (IAchievementsProgress): their stats start counting when the game scene's services have
// started (each time it starts), and no week of stats starts over. The rewards' global install
// binds it, and the game scene's install binds its GameStart; the achievements' issue binds their
// own service under the port and deletes this file.
#include <functional>
#include <memory>

#include "framework/core/EventHandlers.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "rewards/IAchievementsProgress.h"

namespace Pebblefen::Rewards {

class AchievementsStandIn final : public IAchievementsProgress {
public:
    using Interfaces = Di::Interfaces<IAchievementsProgress>;
    using Deps = Di::Deps<>;

    ListenerId AddOnStarted(std::function<void()> handler) override { return started_.Add(std::move(handler)); }
    void RemoveOnStarted(ListenerId id) override { started_.Remove(id); }
    ListenerId AddOnWeeklyReset(std::function<void()> handler) override { return reset_.Add(std::move(handler)); }
    void RemoveOnWeeklyReset(ListenerId id) override { reset_.Remove(id); }

    // The game scene's start, once its services stand: the stats count from now.
    class GameStart final : public Di::IInitializable {
    public:
        using Deps = Di::Deps<AchievementsStandIn>;
        explicit GameStart(std::shared_ptr<AchievementsStandIn> achievements)
            : achievements_(std::move(achievements)) {}
        void Initialize() override { achievements_->started_.Raise("AchievementsStandIn started"); }

    private:
        std::shared_ptr<AchievementsStandIn> achievements_;
    };

private:
    Framework::Core::EventHandlers<> started_, reset_;
};

}  // namespace Pebblefen::Rewards
