#pragma once
// The race's personal track window: the time left, the progress in the current tier, every tier
// from the last down to the first (claimed, ready, in progress or locked) and one button: "Claim"
// while the current tier is reached, "Play" (which closes the window) otherwise. A claim pays the
// tier once, under its personal tier claim key, in the same save commit as the event's advance of
// its next tier, and the window moves on to the next tier.
//
// Template fields: "eventTimeRemaining", "personalProgressText", "TierList", "playClaimButtonText"
// (Text), "personalProgress" (Image, a filled bar), "playClaimButton", "CloseButton" (Button).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "community/PvpCommunityEventViewData.h"
#include "platform/engine/Ref.h"
#include "rewards/RewardListItem.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class INumberFormatter;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
class ISaveCommits;
}
namespace Pebblefen::Rewards {
class RewardInfo;
class RewardLedger;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Community {

class VavozurizArivCommunityRewardTrackView : public Ui::SignalView {
public:
    using ViewData = PvpRewardTrackViewData;
    static constexpr const char* ClaimReason = "PvpCommunityEventClaim";

    void Construct(std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener, std::shared_ptr<Rewards::RewardLedger> ledger,
                   Di::Optional<Framework::Data::ISaveCommits> commits = {},
                   Di::Optional<Framework::Core::ITimeProvider> time = {},
                   Di::Optional<Framework::Core::INumberFormatter> numbers = {},
                   Di::Optional<Rewards::RewardInfo> rewardInfo = {});

    // The rows, last tier first, for a total score and the next tier to claim.
    static std::vector<Rewards::RewardListItem> Rows(const std::vector<Data::CommunityRewardItem>& track, int score,
                                                     int next);
    // Whether the button reads "Claim": the next tier exists and the score reaches it.
    static bool CanClaim(const std::vector<Data::CommunityRewardItem>& track, int score, int next);

    void OnClaimClicked();
    void OnPlayClicked();
    int AbsoluteScore() const { return absoluteScore_; }
    int NextIndex() const { return next_; }

    Engine::Ref<Engine::Text> eventTimeRemaining, personalProgressText, TierList, playClaimButtonText;
    Engine::Ref<Engine::Image> personalProgress;
    Engine::Ref<Engine::Button> playClaimButton, CloseButton;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;
    void Update() override;

private:
    void Refresh();
    std::string RewardText(const Data::RewardData& reward) const;

    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Framework::Core::INumberFormatter> numbers_;
    std::shared_ptr<Rewards::RewardInfo> rewardInfo_;
    ViewData data_;
    int next_ = 0;
    int absoluteScore_ = 0;
    double sinceCountdown_ = 0;
};

}  // namespace Pebblefen::Community
