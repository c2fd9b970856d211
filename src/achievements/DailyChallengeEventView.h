#pragma once
// The daily challenge's window: title, description and time left, a tab per day with the day's
// task rows, and the progression bar over the point milestones. It keeps its rows and markers
// for the running instance and clears them when another instance runs. Days open on the
// calendar (a challenge that started 1.2 days ago has two open tabs); it opens on the last tab
// with a task to claim, else on the newest open day, and records how many days the player has
// seen open. A tap on a completed task claims it, and completed milestones claim themselves
// while the window shows: the rewards fly from the row (or the marker) to the top bar and each
// is paid once as it arrives, through the reward ledger (DailyChallengeClaims); the final
// milestone opens the final reward window. A claim plays the currency spin as its rewards leave.
// The info button shows how the challenge works (its tutorial's second picture); it hides when
// nothing shows information screens.
//
// Template fields: "Title", "Description", "EventTimeRemaining" (texts), "TabManager",
// "Progression", "RewardEffects" (parent of flying rewards), "CurrencyIcon" (where challenge
// points fly), "CloseButton", "InfoButton".
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "achievements/DailyChallengeEvent.h"
#include "achievements/DailyChallengeProgression.h"
#include "achievements/DailyChallengeTab.h"
#include "platform/async/Task.h"
#include "platform/di/MemoryPool.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Engine {
class Text;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Data {
class DailyChallengeEventState;
}
namespace Pebblefen::Ui {
class AudioClips;
}
namespace Pebblefen::Rewards {
class IInfoScreens;
class ITileClickHandler;
class RewardInfo;
class RewardItemView;
class RewardVfx;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Achievements {

class AchievementSetCache;
class AchievementTracker;
class DailyChallengeClaims;
class IAchievementEventCache;

class DailyChallengeEventView : public Ui::SignalView {
public:
    using DailyChallengeEventViewData = DailyChallengeEvent::DailyChallengeEventViewData;
    using DayRecord = Framework::Data::ISaveManager<Data::DailyChallengeEventState>;
    using ItemPool = Di::MemoryPool<Rewards::RewardItemView>;
    static constexpr double FlightSeconds = 1.25, FlightWaitSeconds = 1.5;
    static constexpr const char* InfoScreen = "DailyChallengeEventTutorialScreen2";
    static constexpr int InfoScreenOrder = 2;

    Engine::Ref<Engine::Text> Title, Description, EventTimeRemaining;
    Engine::Ref<DailyChallengeTabManager> TabManager;
    Engine::Ref<DailyChallengeProgression> Progression;
    Engine::Ref<Engine::GameObject> RewardEffects, CurrencyIcon, CloseButton, InfoButton;

    void Construct(std::shared_ptr<AchievementSetCache> set, std::shared_ptr<AchievementTracker> tracker,
                   std::shared_ptr<DailyChallengeClaims> claims, std::shared_ptr<IAchievementEventCache> events,
                   std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<DayRecord> dayRecord,
                   Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Rewards::RewardVfx> rewardVfx,
                   Di::Optional<ItemPool> itemPool, Di::Optional<Core::ILocalizedTextProvider> texts,
                   Di::Optional<Rewards::ITileClickHandler> tileClick,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener, Di::Optional<Rewards::IInfoScreens> infoScreens = {},
                   Di::Optional<Ui::AudioClips> clips = {});

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A row's or a marker's claim: the rewards fly from the children of `rewardParent` (from the
    // parent itself for those without a child of their own).
    void ClaimReward(const std::string& achievementId, Engine::GameObject* rewardParent, const std::string& reason);
    void ClaimFinalReward(const std::string& achievementId);
    void OnCloseClicked();
    // The info button: the challenge's information picture, not waited for.
    void ShowEventInfo();

    int TabsUnlocked() const { return tabsUnlocked_; }
    const std::string& InstanceId() const { return activeEventInstanceId_; }

protected:
    void SetData(const std::any& data) override;

private:
    Async::Task<void> Claim(std::string achievementId, Engine::Ref<Engine::GameObject> rewardParent,
                            std::string reason);
    void Fill();
    void ShowTime();
    std::string Text(const std::string& key) const;
    DailyChallengeRowServices Services();
    std::string CurrentInstance() const;

    std::shared_ptr<AchievementSetCache> set_;
    std::shared_ptr<AchievementTracker> tracker_;
    std::shared_ptr<DailyChallengeClaims> claims_;
    std::shared_ptr<IAchievementEventCache> events_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<DayRecord> dayRecord_;
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    Di::Optional<Rewards::RewardVfx> rewardVfx_;
    Di::Optional<ItemPool> itemPool_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Rewards::ITileClickHandler> tileClick_;
    Di::Optional<Engine::Tweener> tweener_;
    Di::Optional<Rewards::IInfoScreens> infoScreens_;
    Di::Optional<Ui::AudioClips> clips_;

    std::optional<DailyChallengeEventViewData> activeEventData_;
    std::string activeEventInstanceId_;
    int tabsUnlocked_ = 0;
    bool updateLastTabViewUnlocked_ = false;
    float sinceTimer_ = 0;
    Di::Subscription completed_;
};

}  // namespace Pebblefen::Achievements
