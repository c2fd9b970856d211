#pragma once
// The window of a reward-track achievement event: one row per achievement of the event, in
// order, the progress of the first tier not yet claimed (each tier's bar runs from the previous
// tier's threshold), the time left, and the action button: "CLAIM!" while a reached tier waits
// (its row plays its claim, then the claim command pays it and the window is built again), else
// "Close" for an ended event or "Play!", which close the window. A claim the command does not
// confirm leaves the button disabled. Only tiers up to one past the last claimed one are open.
//
// A skin only names its event kind and its info screen (PF_REWARD_TRACK_EVENT_SKIN below).
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "achievements/RewardTrackEventData.h"
#include "data/AchievementData.h"
#include "rewards/AbstractEventRewardTrackViewUGui.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Rewards {
class IInfoScreens;
}

namespace Pebblefen::Achievements {

class AchievementSetCache;
class AchievementState;
class AchievementTracker;
class IAchievementEventCache;

class AbstractRewardTrackAchievementEventViewUGui : public Rewards::AbstractEventRewardTrackViewUGui {
public:
    static constexpr const char* ClaimLabel = "CLAIM!";
    static constexpr const char* CloseLabel = "Close";
    static constexpr const char* PlayLabel = "Play!";
    static constexpr const char* BonusRoundText = "Event complete! Close this window to start the bonus round!";
    static constexpr const char* CompleteText = "Congratulations! You have completed all reward tiers!";
    static constexpr const char* EndedText = "The event has ended. Thanks for playing!";

    // One tier as the achievements have it.
    struct Tier {
        std::string Id;
        Data::AchievementStatus Status = Data::AchievementStatus::Blocked;
        std::int64_t Current = 0, Target = 0;
        std::vector<Data::RewardData> Rewards;
    };
    // What the tiers make of the window.
    struct Track {
        std::vector<Rewards::RewardListItem> Rows;  // in tier order
        int FirstClaimable = -1;
        int LastClaimed = -1;
        bool AllClaimed = false;
        bool HasProgress = false;  // the first unclaimed tier's bar
        float Progress = 0;
        std::string ProgressText;
    };
    static Track BuildTrack(const std::vector<Tier>& tiers);
    static const char* ActionLabel(bool canClaim, bool isExpired);

    void Construct(
        std::shared_ptr<AchievementSetCache> achievementSet, std::shared_ptr<AchievementTracker> achievementTracker,
        Di::Optional<IAchievementEventCache> achievementEventCache,
        Di::Optional<Framework::Data::ISaveManager<AchievementState>> achievementState,
        Di::Optional<Rewards::IInfoScreens> infoScreens, Di::Optional<Core::ILocalizedTextProvider> texts,
        Di::Optional<Framework::Core::IntervalTimers> timers, Di::Optional<Framework::Core::ITimeProvider> timeProvider,
        Di::Optional<Framework::Core::INumberFormatter> numberFormatter, std::shared_ptr<Ui::BindingContext> ctx,
        std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
        std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
        std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener);

    void Start() override;
    void Close() override;
    void Rebuild();
    void OnClaimClicked();
    void Claim();

    virtual Data::AchievementEventType EventType() const = 0;
    // The info screen's address.
    virtual const char* InfoScreen() const = 0;

    const std::optional<RewardTrackEventData>& ActiveData() const { return activeEventData; }
    int FirstClaimableAchievement() const { return firstClaimableAchievement; }

protected:
    void SetData(const std::any& data) override;
    std::optional<Engine::UtcTime> EventEndDate() const override;
    int ScrollTargetRow() const override;
    void ShowEventInfo() override;
    void BindRewardRows() override;
    virtual bool TryPlayClaimAnimation(int index, std::function<void()> onComplete);
    int LastClaimedIndex() const;
    void SetPlayClaimButton(bool canClaim, bool isExpired);
    std::string Text(const std::string& key, const std::string& fallback) const;

    std::shared_ptr<AchievementSetCache> achievementSet;
    std::shared_ptr<AchievementTracker> achievementTracker;
    Di::Optional<IAchievementEventCache> achievementEventCache;
    Di::Optional<Framework::Data::ISaveManager<AchievementState>> achievementState;
    Di::Optional<Rewards::IInfoScreens> infoScreens;
    Di::Optional<Core::ILocalizedTextProvider> texts;
    std::optional<RewardTrackEventData> activeEventData;
    std::function<void()> onClose;
    std::vector<std::pair<std::string, Data::AchievementStatus>> achievements;
    int firstClaimableAchievement = -1;
};

}  // namespace Pebblefen::Achievements
