#pragma once
// The toast over the game that shows an achievement outside the events making progress or
// being reached, with a claim button while it is reached. Progress toasts at the achievement's
// UpdateInterval steps (-1 every change, 0 never, n at each multiple of n) and stays
// DisplayDuration seconds of game time; a reached one replaces whatever shows and stays
// ClaimDuration seconds; a progress toast never replaces a reached one. A child waits until its
// parent is claimed. The claim goes through the claim command, which pays once.
//
// Template fields: "Panel" (the part that slides), "TitleText", "DescText", "ProgressFill",
// "ProgressText", "BadgeImage", "RewardIcon", "RewardQuantityText", "ClaimButton".
#include <cstdint>
#include <memory>
#include <string>

#include "data/AchievementData.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Image;
class Text;
class Timer;
class Timers;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
class GameData;
}
namespace Pebblefen::Rewards {
class RewardInfo;
}

namespace Pebblefen::Achievements {

class AchievementSetCache;
class AchievementTracker;
struct RefreshAchievementsSignal;

class AchievementToast : public Engine::Component {
public:
    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<AchievementSetCache> achievementSet,
                   std::shared_ptr<AchievementTracker> tracker, Di::Optional<Data::GameData> gameData,
                   std::shared_ptr<Rewards::RewardInfo> rewardInfo, std::shared_ptr<Engine::Timers> timers,
                   Di::Optional<Core::ILocalizedTextProvider> texts);
    void Start() override;
    void OnDestroy() override;

    // Whether progress to `current` of `max` toasts for an achievement with that step.
    static bool IsProgressStep(int updateInterval, std::int64_t current, std::int64_t max,
                               Data::AchievementStatus status);

    void ShowStatus(const std::string& id, bool isNewlyCompleted);
    void Hide();
    // The claim button: claims the achievement shown and hides on success.
    void Claim();

    bool IsShowing() const { return isShowing_; }
    // The achievement shown (or last shown), empty for none.
    const std::string& ShownId() const { return currentId_; }
    bool ShowsComplete() const { return isComplete_; }
    std::int64_t ShownCurrent() const { return shownCurrent_; }

    float DisplayDuration = 3;
    float ClaimDuration = 5;
    Engine::Ref<Engine::GameObject> Panel, ClaimButton;
    Engine::Ref<Engine::Text> TitleText, DescText, ProgressText, RewardQuantityText;
    Engine::Ref<Engine::Image> ProgressFill, BadgeImage, RewardIcon;

private:
    void ConfigureToast(const Data::AchievementDataBase& achievement, Data::AchievementStatus status,
                        std::int64_t current, std::int64_t max);
    void OnRefresh(const RefreshAchievementsSignal& signal);
    std::string Text(const std::string& key) const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<AchievementSetCache> achievementSet_;
    std::shared_ptr<AchievementTracker> tracker_;
    Di::Optional<Data::GameData> gameData_;
    std::shared_ptr<Rewards::RewardInfo> rewardInfo_;
    std::shared_ptr<Engine::Timers> timers_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Engine::Timer> hideTimer_;
    Di::Subscription refreshed_, completed_;
    std::string currentId_;
    bool isShowing_ = false;
    bool isComplete_ = false;
    std::int64_t shownCurrent_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Achievements
