/*
 * Shows the final standings of a finished race and pays the player's place on closing. SetData
 * fills the podium, the own row and the button label from a copy kept in data_. OnEnable restarts
 * the intro and its clock, and Update adds up frame time until canClose_ lets the button work.
 * CloseButtonClicked then plays the outro, and FinishClose closes the window, passes data_ to
 * ClaimRank and calls OnClosed last. ClaimRank is static and works from its arguments alone, so
 * paying needs no window.
 */
#include "community/VavozurizArivCommunityEventEndView.h"

#include <optional>

#include "community/PlayerRankBarView.h"
#include "framework/data/ISaveCommits.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Community {

using View = VavozurizArivCommunityEventEndView;
PF_SIGNAL_VIEW(VavozurizArivCommunityEventEndView, "VavozurizArivCommunityEventEndView",
               .Field("goldPlayer", &View::goldPlayer)
                   .Field("silverPlayer", &View::silverPlayer)
                   .Field("bronzePlayer", &View::bronzePlayer)
                   .Field("playerRow", &View::playerRow)
                   .Field("CloseButton", &View::CloseButton)
                   .Field("CloseLabel", &View::CloseLabel));

void VavozurizArivCommunityEventEndView::Construct(
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener,
    std::shared_ptr<Rewards::RewardLedger> ledger, Di::Optional<Framework::Data::ISaveCommits> commits) {
    // The tweener is shared into tweener_ before the same argument is moved into the base call
    // below; the other way round would read a moved-from value.
    ledger_ = std::move(ledger);
    commits_ = commits.Shared();
    tweener_ = tweener.Shared();
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void VavozurizArivCommunityEventEndView::Initialize() {
    if (auto* button = CloseButton.Get()) button->onClick.AddListener([this] { CloseButtonClicked(); }, Lifetime());
    Ui::SignalView::Initialize();
}

void VavozurizArivCommunityEventEndView::SetData(const std::any& any) {
    // The pointer form of any_cast gives null for another type instead of throwing, so wrong data
    // is logged and the earlier data_ stays in place.
    const auto* given = std::any_cast<ViewData>(&any);
    if (!given) {
        Engine::Log::Error("[VavozurizArivCommunityEventEndView] was given no end data");
        return;
    }
    data_ = *given;
    PlayerRankBarView* podium[] = {goldPlayer.Get(), silverPlayer.Get(), bronzePlayer.Get()};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* slot = podium[i];
        if (!slot) continue;
        // With two entries, gold and silver are bound and shown while bronze (index 2) is hidden,
        // so it can't display a name from an earlier showing.
        const bool present = i < data_.LeaderboardEntries.size();
        if (present) slot->BindPodium(data_.LeaderboardEntries[i]);
        if (slot->Owner()) slot->Owner()->SetActive(present);
    }
    if (auto* own = playerRow.Get()) {
        if (data_.PlayerEntry) own->Bind(*data_.PlayerEntry);
        if (own->Owner()) own->Owner()->SetActive(data_.PlayerEntry.has_value());
    }
    if (auto* label = CloseLabel.Get()) label->text = data_.RankRewards.empty() ? "Close" : "Collect";
}

void VavozurizArivCommunityEventEndView::OnEnable() {
    // The intro plays from its start; a tap during it does nothing.
    canClose_ = false;
    closing_ = false;
    // Both the flag and the clock go back to zero because the same view can be enabled again; an
    // old shownFor_ would open the button at once.
    shownFor_ = 0;
    if (auto* panel = Panel(); panel && tweener_) {
        // A tween still running on the panel would fight the new one over localScale.
        tweener_->KillTarget(*panel);
        panel->GetTransform().localScale = {0.6f, 0.6f};
        tweener_->ScaleLocal(*panel, {1, 1}, IntroAnimationSeconds).SetEase(Engine::Ease::OutBack);
    }
    Ui::SignalView::OnEnable();
}

// Null when the view has no owner or no "Window" object is found; the callers then skip the
// animation.
Engine::GameObject* VavozurizArivCommunityEventEndView::Panel() const {
    return Owner() ? Owner()->Find("Window") : nullptr;
}

void VavozurizArivCommunityEventEndView::Update() {
    if (canClose_) return;
    shownFor_ += GetRuntime().GetTime().deltaTime;
    if (shownFor_ >= IntroSeconds) canClose_ = true;
}

bool VavozurizArivCommunityEventEndView::ClaimRank(const ViewData& d, Rewards::RewardLedger& ledger,
                                                   Framework::Data::ISaveCommits* commits) {
    // Leaves before a commit is opened, so a place without prizes touches neither the ledger nor
    // the recovery's mark.
    if (d.RankRewards.empty()) return false;
    // The ledger's row and the recovery's mark are one save: both or neither survive a crash.
    std::optional<Framework::Data::ISaveCommits::Scope> commit;
    // The scope lives until the function returns, so it spans both the grant and the mark. Without
    // commits the two steps still run, only ungrouped.
    if (commits) commit.emplace(commits->BeginCommit());
    if (d.IsRankClaimed && d.IsRankClaimed()) {
        if (d.TryClaimRankRewards) d.TryClaimRankRewards();
        return false;
    }
    Rewards::RewardSet set;
    set.Rewards = d.RankRewards;
    set.Reason = GrantReason;
    set.TransactionId = d.TransactionId;
    set.EventId = d.EventId;
    set.EventInstanceId = d.InstanceId;
    // The key is built from the instance, so a second grant for the same race is refused. The mark
    // below is attempted even then, which lets it catch up with a ledger that already holds the
    // row.
    const bool granted = ledger.Grant(set, {Rewards::RewardClaimKeys::Rank(d.InstanceId)});
    if (!granted) Engine::Log::Warning("[VavozurizArivCommunityEventEndView] rank of " + d.InstanceId + " paid before");
    if (d.TryClaimRankRewards) d.TryClaimRankRewards();
    return granted;
}

void VavozurizArivCommunityEventEndView::CloseButtonClicked() {
    if (!canClose_) return;
    canClose_ = false;
    closing_ = true;
    auto* panel = Panel();
    if (!panel || !tweener_) return FinishClose();
    // The outro first; the window closes and pays when it has played.
    Engine::Ref<View> self = SelfRef<View>();
    tweener_->KillTarget(*panel);
    // The callback goes through a Ref rather than this, as the view may be gone before the 0.3
    // seconds are over.
    tweener_->ScaleLocal(*panel, {0.05f, 0.05f}, OutroSeconds).SetEase(Engine::Ease::InBack).OnComplete([self] {
        if (auto* view = self.Get()) view->FinishClose();
    });
}

void VavozurizArivCommunityEventEndView::FinishClose() {
    closing_ = false;
    Close();
    // The outro left the panel at 0.05 of its size; full scale is put back once the window is
    // closed.
    if (auto* panel = Panel()) panel->GetTransform().localScale = {1, 1};
    if (ledger_) ClaimRank(data_, *ledger_, commits_.get());
    if (data_.OnClosed) data_.OnClosed();
}

}  // namespace Pebblefen::Community
