#pragma once
// The race's personal track window: the time left, the progress in the current tier, every tier
// as a row from the last down to the first (claimed, ready, in progress or locked; the list opens
// centred on the current tier) and one button: "Claim" while the current tier is reached, "Play"
// (which closes the window) otherwise. A claim plays the row's claim animation, then pays the
// tier once, under its personal tier claim key, in the same save commit as the event's advance of
// its next tier; when the reward popup has closed the next row plays its unlock (and, when the
// score already reaches it, its completion), and the window moves on to the next tier. An unlock
// that falls while the window is hidden plays when it is next shown.
//
// Template fields: those of the reward-track window base (found by name under "Window":
// "Timer/Label", "ProgressBar" (a Slider) with its "Label", "List" (the ScrollRect) and
// "List/Content" (its first child is the row template), "PlayClaimButton" with its "Label",
// "CloseButton").
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "community/PvpCommunityEventViewData.h"
#include "rewards/AbstractEventRewardTrackViewUGui.h"
#include "rewards/RewardListItem.h"

namespace Pebblefen::Framework::Data {
class ISaveCommits;
}
namespace Pebblefen::Rewards {
class RewardLedger;
namespace Canvas {
class RewardListItemView;
}
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Community {

class VavozurizArivCommunityRewardTrackView : public Rewards::AbstractEventRewardTrackViewUGui {
public:
    using ViewData = PvpRewardTrackViewData;
    // Laid out in the popup region like the race's other windows.
    static constexpr Ui::DynamicViewType DynamicView = Ui::DynamicViewType::Declarative;
    static constexpr const char* ClaimReason = "PvpCommunityEventClaim";

    void Construct(std::shared_ptr<Rewards::RewardLedger> ledger, Di::Optional<Framework::Data::ISaveCommits> commits,
                   Di::Optional<Framework::Core::IntervalTimers> timers,
                   Di::Optional<Framework::Core::ITimeProvider> timeProvider,
                   Di::Optional<Framework::Core::INumberFormatter> numberFormatter,
                   std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    // The rows, last tier first, for a total score and the next tier to claim.
    static std::vector<Rewards::RewardListItem> Rows(const std::vector<Data::CommunityRewardItem>& track, int score,
                                                     int next);
    // Whether the button reads "Claim": the next tier exists and the score reaches it.
    static bool CanClaim(const std::vector<Data::CommunityRewardItem>& track, int score, int next);
    // The bar and its text inside tier `next` for a total score: "Done!" and full past the last.
    struct Progress {
        float Fill = 1;
        std::string Text;
        bool operator==(const Progress&) const = default;
    };
    static Progress ProgressOf(const std::vector<Data::CommunityRewardItem>& track, int score, int next);

    void Start() override;
    void OnEnable() override;
    void OnClaimClicked();
    void OnPlayClicked();
    int AbsoluteScore() const { return absoluteScore_; }
    int NextIndex() const { return next_; }
    int PendingUnlockIndex() const { return pendingUnlockIndex_; }
    bool IsClaiming() const { return claiming_; }

protected:
    void SetData(const std::any& data) override;
    void BindRewardRows() override;
    void ShowEventInfo() override {}
    std::optional<Engine::UtcTime> EventEndDate() const override { return data_.EndDate; }
    int ScrollTargetRow() const override { return next_; }

private:
    Rewards::Canvas::RewardListItemView* Row(int tier) const;
    // Pays tier `tier` (after its claim animation); false when it was paid before.
    void Claim(int tier);
    // After the reward popup: the next row unlocks and the window moves on.
    void AfterClaim(int tier);
    void Unlock(int tier);
    void OnUnlocked(int tier);
    void RefreshProgress();

    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    ViewData data_;
    int next_ = 0;
    int absoluteScore_ = 0;
    int pendingUnlockIndex_ = -1;
    bool claiming_ = false;
};

}  // namespace Pebblefen::Community
