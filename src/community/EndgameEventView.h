#pragma once
// The end-of-content event's window: its banner, the player's score in the event's currency, the
// time left, and the group's leaderboard (up to eight rows around the player's own: rank badge,
// rank, portrait, name, score and the icons of the rank's prize), or the score that unlocks it.
// Once the event has ended it is the end window: "Collect" (or closing it) claims the player's
// prize once, by the place of the player's row (-1 without one). The "i" button shows how the
// event works (hidden when no information screens are bound).
//
// Template fields: "BannerImage", "CurrencyImage", "PersonalFill" (Image), "PersonalLabel",
// "PersonalRewardLabel", "NoLeaderboardText", "TimeRemainingText" (Text), "Leaderboard" (the
// rows' parent: children "Row0".."Row7", each with "Badge" (Image), "Rank", "Portrait", "Name",
// "Score", "Reward1".."Reward3" (Image)), "CollectButton", "CloseButton", "InfoButton" (Button).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "community/EndgameEventViewData.h"
#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class INumberFormatter;
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Rewards {
class IInfoScreens;
class RewardInfo;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Ui {
class IAvatarPortraits;
}

namespace Pebblefen::Community {

class EndgameEventView : public Ui::SignalView {
public:
    static constexpr std::size_t RowSlots = 8;
    static constexpr std::size_t RewardIcons = 3;
    static constexpr const char* InfoScreen = "TutorialScreen_EndgameEvent";
    static constexpr const char* ProfileReason = "EndgameLeaderboard";

    void Construct(Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Rewards::IInfoScreens> infoScreens,
                   Di::Optional<Ui::IAvatarPortraits> portraits,
                   Di::Optional<Framework::Core::INumberFormatter> numbers,
                   Di::Optional<Framework::Core::ITimeProvider> time,
                   Di::Optional<Framework::Core::IntervalTimers> timers,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);
    ~EndgameEventView() override;

    // The 0-based place of the player's row; -1 without one.
    static int PlayerIndex(const std::vector<LeaderboardItemView>& rows);
    // The first row the eight slots show: the top while the player's row is among the first six,
    // else the list's scroll position (n - p - 1) / n turned into a first row that keeps the
    // player's row in view.
    static std::size_t FirstShownRow(const std::vector<LeaderboardItemView>& rows);
    // "0M 0S" once the end has passed, else the duration left.
    std::string TimeRemaining() const;

    // Claims the prize once per showing and closes the window.
    void CollectRewards();
    // The close button: an ended event's window claims as it closes.
    void CustomClose();
    void ShowInfo();
    // The profile of the player in shown slot `slot`; nothing for an empty slot.
    void ViewProfile(std::size_t slot);
    void UpdateEventTimeRemaining();
    const EndgameEventViewData& Shown() const { return data_; }
    bool IsRewardsCollected() const { return isRewardsCollected_; }

    Engine::Ref<Engine::Image> BannerImage, CurrencyImage, PersonalFill;
    Engine::Ref<Engine::Text> PersonalLabel, PersonalRewardLabel, NoLeaderboardText, TimeRemainingText;
    Engine::Ref<Engine::GameObject> Leaderboard;
    Engine::Ref<Engine::Button> CollectButton, CloseButton, InfoButton;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void ShowRows();
    void ShowRewardSprite(Engine::Image* image, const Data::RewardData& reward);

    std::shared_ptr<Di::SignalBus> signals_;
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    Di::Optional<Rewards::IInfoScreens> infoScreens_;
    Di::Optional<Ui::IAvatarPortraits> portraits_;
    Di::Optional<Framework::Core::INumberFormatter> numbers_;
    Di::Optional<Framework::Core::ITimeProvider> time_;
    Di::Optional<Framework::Core::IntervalTimers> timers_;
    EndgameEventViewData data_;
    bool hasData_ = false;
    bool isRewardsCollected_ = false;
    std::size_t firstShownRow_ = 0;
    std::uint64_t secondListener_ = 0;
    // Bumped by every showing: a sprite that arrives for an older one is dropped.
    std::shared_ptr<int> showing_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Community
