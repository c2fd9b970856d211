#pragma once
// The co-operative event's window: the player's progress to the next personal reward, the
// group's progress over its three tiers with a claim button each (a missing tier's button is
// hidden; a reached one says "Claim!", a claimed one is done) under the tier's reward, whose tap
// opens a bubble of what the tier pays and the points the group still needs (a second tap on
// it, or a tap elsewhere on the window, closes it), and the group's leaderboard: up to eight rows
// of rank, portrait, name and score around the player's own row, or the score that unlocks it.
// A real player's row opens that player's profile card (a "›" marks it); a simulated player's row
// takes no tap. The next personal reward is shown beside the personal bar; an item there opens
// its information. The window slides in when it opens (not on a refresh while open). The "i"
// button shows how the event works (hidden when no information screens are bound). Its close
// button closes it.
//
// Template fields: "PersonalLabel", "PersonalRewardLabel", "CommunityLabel", "NoLeaderboardText",
// "AmountRemaining" (Text), "PersonalFill", "CommunityFill" (Image), "FirstCommunityReward",
// "SecondCommunityReward", "ThirdCommunityReward", "FirstCommunityRewardImage",
// "SecondCommunityRewardImage", "ThirdCommunityRewardImage", "InfoButton", "WindowButton",
// "CloseButton", "PersonalReward" (Button), "PersonalRewardImage" (Image), "PersonalRewardAmount"
// (Text), "LeaderboardText" (the rows' parent: children "Row0".."Row7", each a Button with "Rank",
// "Portrait", "Name", "Score" and the tap mark "Open"), "RewardDetail" (the bubble: "Tail",
// "Cell0".."Cell2" with "Icon" and "Amount"), "SlideIn" (the panel that slides in),
// "SlideInDistance", "SlideInDuration".
#include <any>
#include <array>
#include <memory>
#include <string>

#include "community/CommunityEventViewData.h"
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
}
namespace Pebblefen::Rewards {
class IInfoScreens;
class ITileClickHandler;
class RewardInfo;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Ui {
class IAvatarPortraits;
}

namespace Pebblefen::Community {

class CommunityEventView : public Ui::SignalView {
public:
    static constexpr std::size_t TierCount = 3;
    static constexpr std::size_t RowSlots = 8;
    static constexpr std::size_t BubbleCells = 3;
    static constexpr const char* InfoScreen = "TutorialScreen_CommunityEvent2";
    static constexpr const char* ProfileReason = "CommunityLeaderboard";

    // Where the detail bubble stands for each tier (the window's units from its top-left corner)
    // and where its tail points, so that it opens under the tier it tells about.
    struct BubbleOffset {
        float Left, Top, TailLeft;
    };
    static constexpr BubbleOffset BubbleOffsets[TierCount] = {{40, 720, 120}, {240, 720, 220}, {440, 720, 320}};

    void Construct(Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Rewards::IInfoScreens> infoScreens,
                   Di::Optional<Ui::IAvatarPortraits> portraits,
                   Di::Optional<Framework::Core::INumberFormatter> numbers,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener, Di::Optional<Rewards::ITileClickHandler> tileClicks = {});

    // ---- The figures ----
    // Score over target, kept in 0..1 (a tier of no width is full); 1 once the track is done.
    static float PersonalFill(const CommunityEventViewData& data);
    // Each tier owns an equal share of the bar; the group's score fills them in order.
    static float CommunityFill(const std::vector<CommunityEventViewData::CommunityReward>& tiers, long long earned);
    // "Claim!" once reached, else the target ("1.5K" above 999).
    static std::string TierCaption(int target, long long earned);
    static long long GroupEarned(const CommunityEventViewData& data);
    // The first row the eight slots show: the top while the player's row is among the first six,
    // else the scroll position that brings it into view ((count - 1 - index) / count from the
    // bottom); 0 for no player row.
    static std::size_t FirstShownRow(const std::vector<CommunityEventViewData::LeaderboardRow>& rows);
    // Whether a row opens a profile: a player with an id, not one of the simulated ones.
    static bool IsRowTappable(const CommunityEventViewData::LeaderboardRow& row);
    // The points the group still needs for a tier: plain below 1000, else the short form.
    std::string RemainingText(long long remaining) const;

    // Tier 0, 1 or 2: the claim signal, its completion showing the tier claimed.
    void ClaimCommunityReward(std::size_t tier);
    // Opens the bubble of tier 0, 1 or 2, or closes it when it shows that tier already.
    void ShowRewardDetail(std::size_t tier);
    void HideRewardDetail();
    bool IsRewardDetailVisible() const;
    int RewardIndexDisplayed() const { return rewardIndexDisplayed_; }
    // The profile of the player in shown slot `slot`; nothing for an empty slot or a simulated
    // player.
    void ShowProfile(std::size_t slot);
    // The next personal reward's information, when it is an item.
    void ClickPersonalReward();
    void ShowInfo();
    bool IsSlidingIn() const;
    const CommunityEventViewData& Shown() const { return data_; }

    Engine::Ref<Engine::Text> PersonalLabel, PersonalRewardLabel, CommunityLabel, NoLeaderboardText, AmountRemaining;
    Engine::Ref<Engine::GameObject> LeaderboardText, RewardDetail;
    Engine::Ref<Engine::Image> PersonalFillImage, CommunityFillImage;
    Engine::Ref<Engine::Button> FirstCommunityReward, SecondCommunityReward, ThirdCommunityReward, CloseButton;
    Engine::Ref<Engine::Button> FirstCommunityRewardImage, SecondCommunityRewardImage, ThirdCommunityRewardImage;
    Engine::Ref<Engine::Button> InfoButton, WindowButton, PersonalRewardButton;
    Engine::Ref<Engine::Image> PersonalRewardImage;
    Engine::Ref<Engine::Text> PersonalRewardAmount;
    Engine::Ref<Engine::GameObject> SlideIn;
    float SlideInDistance = 1400;
    float SlideInDuration = 0.45f;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;
    void OnDisable() override;

private:
    void ShowPersonalReward();
    void PlaySlideIn();
    Engine::Button* TierButton(std::size_t tier) const;
    Engine::Button* TierImage(std::size_t tier) const;
    void ShowTier(std::size_t tier, const CommunityEventViewData::CommunityReward& reward);
    void ShowRows();
    void ShowTierImages();
    // The reward's sprite into the image on `icon`, now or once it has loaded.
    void ShowRewardSprite(Engine::GameObject* icon, const Data::RewardData& reward);
    // A bubble cell's caption: the reward's name, else its amount.
    std::string CellAmount(const Data::RewardData& reward) const;

    std::shared_ptr<Di::SignalBus> signals_;
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    Di::Optional<Rewards::IInfoScreens> infoScreens_;
    Di::Optional<Ui::IAvatarPortraits> portraits_;
    Di::Optional<Framework::Core::INumberFormatter> numbers_;
    Di::Optional<Rewards::ITileClickHandler> tileClicks_;
    Di::Optional<Engine::Tweener> tweener_;
    CommunityEventViewData data_;
    // The window is on screen: a new showing refreshes it without sliding in again.
    bool isShowing_ = false;
    Engine::Vec2 slideRest_{};
    bool slideRestKnown_ = false;
    float slideOffset_ = 0;
    long long earned_ = 0;
    int rewardIndexDisplayed_ = -1;
    std::size_t firstShownRow_ = 0;
    // Bumped by every showing: a sprite that arrives for an older one is dropped.
    std::shared_ptr<int> showing_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Community
