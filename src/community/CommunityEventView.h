#pragma once
// The co-operative event's window: the player's progress to the next personal reward, the
// group's progress over its three tiers with a claim button each (a missing tier's button is
// hidden; a reached one says "Claim!", a claimed one is done), and the group's leaderboard, or
// the score that unlocks it. Its close button closes it.
//
// Template fields: "PersonalLabel", "PersonalRewardLabel", "CommunityLabel", "LeaderboardText",
// "NoLeaderboardText" (Text), "PersonalFill", "CommunityFill" (Image), "FirstCommunityReward",
// "SecondCommunityReward", "ThirdCommunityReward", "CloseButton" (Button).
#include <any>
#include <array>
#include <memory>
#include <string>

#include "community/CommunityEventViewData.h"
#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Pebblefen::Community {

class CommunityEventView : public Ui::SignalView {
public:
    static constexpr std::size_t TierCount = 3;

    void Construct(std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    // ---- The figures ----
    // Score over target, kept in 0..1 (a tier of no width is full); 1 once the track is done.
    static float PersonalFill(const CommunityEventViewData& data);
    // Each tier owns an equal share of the bar; the group's score fills them in order.
    static float CommunityFill(const std::vector<CommunityEventViewData::CommunityReward>& tiers, long long earned);
    // "Claim!" once reached, else the target ("1.5K" above 999).
    static std::string TierCaption(int target, long long earned);
    static long long GroupEarned(const CommunityEventViewData& data);

    // Tier 0, 1 or 2: the claim signal, its completion showing the tier claimed.
    void ClaimCommunityReward(std::size_t tier);
    const CommunityEventViewData& Shown() const { return data_; }

    Engine::Ref<Engine::Text> PersonalLabel, PersonalRewardLabel, CommunityLabel, LeaderboardText, NoLeaderboardText;
    Engine::Ref<Engine::Image> PersonalFillImage, CommunityFillImage;
    Engine::Ref<Engine::Button> FirstCommunityReward, SecondCommunityReward, ThirdCommunityReward, CloseButton;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    Engine::Button* TierButton(std::size_t tier) const;
    void ShowTier(std::size_t tier, const CommunityEventViewData::CommunityReward& reward);

    std::shared_ptr<Di::SignalBus> signals_;
    CommunityEventViewData data_;
    long long earned_ = 0;
};

}  // namespace Pebblefen::Community
