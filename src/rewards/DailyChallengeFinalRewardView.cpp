/*
 * Shows a daily challenge's final reward as a closed box, fans its rewards out of it and pays them
 * as they fly away. SetData starts a showing, the open button leads to Open and the continue
 * button to Continue; each button is hidden when pressed and the next appears once its stage has
 * played. Continue opens a ledger row before it claims the achievement, and Land then pays that
 * row index by index. The row id and the landing count are members because the flight callbacks
 * share them with Continue.
 */
#include "rewards/DailyChallengeFinalRewardView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/ISendAnalyticsCommand.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "framework/core/Haptics.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ICardPacks.h"
#include "rewards/PopupMotion.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/RewardSignals.h"
#include "rewards/RewardVfx.h"
#include "rewards/ScreenPoints.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/IEventSchedule.h"

namespace Pebblefen::Rewards {

using PopupMotion::SetShown;

PF_COMPONENT(DailyChallengeFinalRewardItem, "DailyChallengeFinalRewardItem",
             .Field("icon", &DailyChallengeFinalRewardItem::icon)
                 .Field("text", &DailyChallengeFinalRewardItem::text)
                 .Field("CanvasGroup", &DailyChallengeFinalRewardItem::CanvasGroup));

void DailyChallengeFinalRewardItem::SetData(const std::string& sprite, const std::string& amount) {
    if (auto* image = icon.Get()) image->sprite = sprite;
    if (auto* label = text.Get()) label->text = amount;
}

using View = DailyChallengeFinalRewardView;
PF_SIGNAL_VIEW(DailyChallengeFinalRewardView, "DailyChallengeFinalRewardView",
               .Field("rewardAnimator", &View::rewardAnimator)
                   .Field("openButton", &View::openButton)
                   .Field("continueButton", &View::continueButton)
                   .Field("viewCanvasGroup", &View::viewCanvasGroup)
                   .Field("rewards", &View::rewards));

// Gives a slot's offset from the centre in units, with y pointing up. The tables are indexed by
// count - 1 and then by slot: for two rewards, slot 1 goes to (1.25, 0.5).
Engine::Vec2 DailyChallengeFinalRewardView::FanOut(int count, int index) {
    static constexpr std::array<std::array<float, 3>, 3> xTween{{{0, 0, 0}, {-1.25f, 1.25f, 0}, {-1.75f, 0, 1.75f}}};
    static constexpr std::array<std::array<float, 3>, 3> yTween{{{1.5f, 0, 0}, {0.5f, 0.5f, 0}, {0.5f, 1.5f, 0.5f}}};
    // An index outside the count leaves the slot in the centre.
    if (count <= 0 || index < 0 || index >= count) return {};
    if (count <= 3) return {xTween[count - 1][index], yTween[count - 1][index]};
    // More than the tables hold: evenly across the three-reward width, rising to the middle.
    const float t = static_cast<float>(index) / static_cast<float>(count - 1);
    // For five rewards, slot 0 lands at (-1.75, 0.5), slot 1 at (-0.875, 1), slot 2 at (0, 1.5)
    // and slot 4 at (1.75, 0.5). The count is at least 4 here, so the division is never by zero.
    return {-1.75f + 3.5f * t, 0.5f + (1 - std::abs(2 * t - 1))};
}

void DailyChallengeFinalRewardView::Construct(
    std::shared_ptr<RewardInfo> rewardInfo, std::shared_ptr<RewardVfx> rewardVfx,
    std::shared_ptr<IDailyChallenge> challenge, std::shared_ptr<RewardLedger> ledger,
    std::shared_ptr<RewardLanding> landing, std::shared_ptr<Engine::Tweener> tweener,
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter) {
    rewardInfo_ = std::move(rewardInfo);
    rewardVfx_ = std::move(rewardVfx);
    challenge_ = std::move(challenge);
    ledger_ = std::move(ledger);
    landing_ = std::move(landing);
    // Copied rather than moved, because the base class receives the same tweener below.
    tweener_ = tweener;
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), Di::Optional<Engine::Tweener>(std::move(tweener)));
}

void DailyChallengeFinalRewardView::Initialize() {
    SetPriority(100);
    if (auto* button = openButton.Get()) button->onClick.AddListener([this] { OnOpen(); }, Lifetime());
    if (auto* button = continueButton.Get()) button->onClick.AddListener([this] { OnContinue(); }, Lifetime());
    Ui::SignalView::Initialize();
}

void DailyChallengeFinalRewardView::OnEnable() {
    // Undoes the fade to 0 with which the last showing ended; without this, a view shown again
    // would stay invisible.
    if (auto* group = viewCanvasGroup.Get()) group->alpha = 1;
}

void DailyChallengeFinalRewardView::SetData(const std::any& data) {
    // The rewards are paid in Continue, so a click on the overlay must not close the view before
    // that.
    SetViewClosedOnOverlayClick(false);
    SetPriority(100);
    // The pointer form of the cast gives null for a wrong or empty value instead of throwing.
    const auto* given = std::any_cast<DailyChallengeFinalRewardViewData>(&data);
    if (!given) {
        Engine::Log::Error("DailyChallengeFinalRewardView expects DailyChallengeFinalRewardViewData");
        Hide();
        return;
    }
    // Copied, because the coroutines go on reading it after this call has returned.
    achievement_ = given->Achievement;
    // Numbers this showing, so that a sprite requested for an earlier one can be told apart when
    // it arrives late.
    ++display_;
    rowId_.clear();
    landed_ = 0;
    PopupMotion::SetShown(openButton.Get(), false);
    PopupMotion::SetShown(continueButton.Get(), false);
    PopupMotion::SetShown(rewardAnimator.Get(), true);
    // Hides all the slots, since an earlier achievement may have used more of them than this one
    // will.
    for (const auto& slot : rewards) PopupMotion::SetShown(slot.Get(), false);
    GetRuntime().Scheduler().Start(AnimateOpen(), Lifetime(), "DailyChallengeFinalReward.Intro");
}

Async::Task<void> DailyChallengeFinalRewardView::AnimateOpen() {
    co_await GetRuntime().Scheduler().Delay(OpenButtonSeconds);
    PopupMotion::SetShown(openButton.Get(), true);
}

void DailyChallengeFinalRewardView::OnOpen() {
    // Hidden before the coroutine starts, so a second press cannot open the box twice.
    PopupMotion::SetShown(openButton.Get(), false);
    GetRuntime().Scheduler().Start(Open(), Lifetime(), "DailyChallengeFinalReward.Open");
}

Async::Task<void> DailyChallengeFinalRewardView::Open() {
    auto& scheduler = GetRuntime().Scheduler();
    // The reward opens: the closed box bursts away.
    if (auto* box = rewardAnimator.Get()) tweener_->ScaleLocal(*box, {1.4f, 1.4f}, 0.5).SetEase(Engine::Ease::InBack);
    // As long as the box's scaling above, so the box vanishes when its motion ends.
    co_await scheduler.Delay(0.5);
    PopupMotion::SetShown(rewardAnimator.Get(), false);
    const int n = static_cast<int>(achievement_.Rewards.size());
    const float unit = rewardVfx_->UnitPixels();
    for (int i = 0; i < n && i < static_cast<int>(rewards.size()); ++i) {
        auto* slot = rewards[static_cast<std::size_t>(i)].Get();
        if (!slot || !slot->Owner()) continue;
        const Data::RewardData& reward = achievement_.Rewards[static_cast<std::size_t>(i)];
        const std::string amount = rewardInfo_->GetRewardAmount(reward);
        Engine::Ref<DailyChallengeFinalRewardItem> shown = slot->SelfRef<DailyChallengeFinalRewardItem>();
        const std::uint64_t display = display_;
        // The returned sprite is shown at once and the callback may replace it later. The callback
        // tests the slot first and reads display_ only if the slot still exists.
        const std::string sprite = rewardInfo_->GetRewardSpriteOrPlaceholder(
            reward, [this, shown, display, amount](const std::string& loaded) {
                // Dropped when the view went or shows another achievement by now.
                if (shown && display == display_) shown->SetData(loaded, amount);
            });
        slot->SetData(sprite, amount);
        auto& object = *slot->Owner();
        // An earlier showing left the slot where it had moved to. It goes back to the centre
        // before its start point is measured below.
        object.GetTransform().anchoredPosition = {};
        object.GetTransform().localPosition = {};
        object.SetActive(true);
        if (auto* group = slot->CanvasGroup.Get()) {
            group->alpha = 0;
            PopupMotion::Fade(*tweener_, *group, 1, 0.2);
        }
        // With two rewards and a unit of 100 pixels, slot 1 starting at (400, 300) moves to (525,
        // 250).
        const Engine::Vec2 offset = FanOut(n, i);
        const Engine::Vec2 start = ScreenPoints::PivotOf(object).value_or(Engine::Vec2{});
        // World y up: on the screen it goes up by decreasing y.
        const Engine::Vec2 end{start.x + offset.x * unit, start.y - offset.y * unit};
        // The slot may disappear during the half second of motion, so both tween functions test
        // this reference before they touch it.
        Engine::Ref<Engine::GameObject> moving = object.SelfRef();
        tweener_
            ->To([moving, start] { return moving ? ScreenPoints::PivotOf(*moving).value_or(start) : start; },
                 [moving](Engine::Vec2 at) {
                     if (moving) ScreenPoints::MoveTo(*moving, at);
                 },
                 end, 0.5, moving)
            .SetEase(Engine::Ease::OutExpo);
    }
    if (n > static_cast<int>(rewards.size()))
        Engine::Log::Warning("[DailyChallengeFinalRewardView] " + std::to_string(n) + " rewards and " +
                             std::to_string(rewards.size()) + " slots: the rest are granted with the flights");
    // The slots are still moving when this wait begins.
    co_await scheduler.Delay(ContinueButtonSeconds);
    PopupMotion::SetShown(continueButton.Get(), true);
}

void DailyChallengeFinalRewardView::OnContinue() {
    // Hidden first, so that a second press cannot start a second payment.
    PopupMotion::SetShown(continueButton.Get(), false);
    GetRuntime().Scheduler().Start(Continue(), Lifetime(), "DailyChallengeFinalReward.Continue");
}

void DailyChallengeFinalRewardView::Land(std::size_t index) {
    // Also catches a flight that arrives after Continue has paid the rest: with three rewards the
    // count then stands at 3, and the call does nothing.
    if (index >= achievement_.Rewards.size()) return;
    // A copy, so the grant keeps its reward even if a subscriber causes achievement_ to be
    // replaced meanwhile.
    const Data::RewardData reward = achievement_.Rewards[index];
    // The callback captures locals by reference, so it has to run before Land returns.
    landing_->Land(rowId_, static_cast<int>(index), [&] {
        if (Signals()) Signals()->Fire(RewardSignalHandler::GrantRewardSignal{reward, Reason, "", eventId_, instance_});
    });
}

Async::Task<void> DailyChallengeFinalRewardView::Continue() {
    auto& scheduler = GetRuntime().Scheduler();
    if (Signals()) Signals()->Fire(CurrencyVisibilitySignal{PopupsLayer});
    // The claim is keyed by the running challenge; without one nothing is paid.
    instance_ = challenge_ ? challenge_->ActiveInstanceId().value_or("") : std::string();
    // Stored as a member, like the instance id, because Land sends both with each grant after this
    // point.
    eventId_ = Ui::IEventSchedule::GetEventPrefix(instance_);
    const auto key = IDailyChallenge::ClaimKey(instance_, achievement_.AchievementId);
    // This exit comes before the row and the claim, so the achievement stays unclaimed.
    if (!key) {
        Engine::Log::Error("No active daily challenge found");
        FadeAndHide();
        co_return;
    }
    RewardSet set;
    // All the rewards go into the row, including those that have no slot to fly from.
    set.Rewards = achievement_.Rewards;
    set.Reason = Reason;
    set.EventId = eventId_;
    set.EventInstanceId = instance_;
    // The key joins the running challenge with the achievement, so the same claim leads back to
    // the same row.
    auto row = ledger_->OpenClaim(set, {key});
    if (!row && key) row = ledger_->FindClaimRow(*key);  // opened before a stop: pays what it had not
    // Without a row there is nothing to pay against, so the view leaves before it reports the
    // achievement as claimed.
    if (!row) {
        Engine::Log::Error("[DailyChallengeFinalRewardView] no ledger row for " + achievement_.AchievementId);
        FadeAndHide();
        co_return;
    }
    // Must be set before the first flight starts, because Land reads it on arrival.
    rowId_ = *row;
    // The achievement is claimed only once its row exists; the achievements grant nothing.
    if (challenge_) challenge_->FinalAchievementClaimed(achievement_.AchievementId, eventId_, instance_);
    const std::size_t n = achievement_.Rewards.size();
    landed_ = 0;
    for (std::size_t i = 0; i < n && i < rewards.size(); ++i) {
        auto* slot = rewards[i].Get();
        // A slot that is skipped here starts no flight; its share is paid by the loop after the
        // wait.
        if (!slot || !slot->Owner()) continue;
        const Engine::Vec2 target = rewardVfx_->GetRewardDestination(achievement_.Rewards[i]);
        Engine::Ref<DailyChallengeFinalRewardItem> flying = slot->SelfRef<DailyChallengeFinalRewardItem>();
        // The index follows the order of arrival, not the slot. If slots 2, 0 and 1 arrive in that
        // order, they pay rewards 0, 1 and 2, so each index is still used once. The count moves on
        // before Land runs, so a nested landing would take the next index.
        rewardVfx_->AnimateParticle(*slot->Owner(), true, false, target, static_cast<float>(FlightSeconds),
                                    [this, flying] {
                                        // Landings claim the row's indexes in order.
                                        Land(static_cast<std::size_t>(landed_++));
                                        // The slot is tested again because it may have gone during
                                        // the flight; the payment above does not depend on it.
                                        if (flying && flying->Owner()) flying->Owner()->SetActive(false);
                                    });
    }
    co_await scheduler.Delay(ContinueButtonSeconds);
    // Rewards without a slot (and any flight that did not arrive) land now, before the delivery.
    while (landed_ < static_cast<int>(n)) Land(static_cast<std::size_t>(landed_++));
    // Comes after each index has been through Land. Marking the row earlier would call it
    // delivered while rewards were still outstanding.
    ledger_->MarkDelivered(rowId_);
    if (Signals()) Signals()->Fire(CurrencyVisibilitySignal{"UI"});
    FadeAndHide();
}

void DailyChallengeFinalRewardView::FadeAndHide() {
    // Fades the view's own content while the base class fades the overlay and hides the view;
    // OnEnable restores the alpha for the next showing.
    if (auto* group = viewCanvasGroup.Get()) PopupMotion::Fade(*tweener_, *group, 0, 0.3);
    FadeOverlayAndHide();
}

}  // namespace Pebblefen::Rewards
