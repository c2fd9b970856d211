/*
 * Runs a purchase button whose Currency string selects coins, gems or an ad. Changes of currency,
 * amount, active flag or balance lead to UpdateButtonState, which works out the free and disabled
 * flags before Refresh draws them. A release passes through OnMouseUp and DoButtonPress, then an
 * optional confirmation, to Pay. A successful coin or gem payment calls BuySuccess and may
 * schedule a repeat that enters DoButtonPress again. Callbacks that can arrive late test Lifetime
 * before they touch the button.
 */
#include "rewards/BuyButton.h"

#include <algorithm>

#include "core/ILocalizedTextProvider.h"
#include "framework/data/ISaveCommits.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Timers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/BuyButtonData.h"
#include "rewards/BuyButtonPayment.h"
#include "rewards/ConfirmSpendView.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IRewardedVideoPlayer.h"
#include "rewards/IShops.h"
#include "rewards/RewardedVideo.h"
#include "ui/SignalView.h"

namespace Pebblefen::Rewards {

PF_INJECTABLE_COMPONENT(BuyButton, "BuyButton",
                        .Field("ButtonIconImage", &BuyButton::ButtonIconImage)
                            .Field("IsButtonDisabled", &BuyButton::IsButtonDisabled)
                            .Field("IsButtonActive", &BuyButton::IsButtonActive)
                            .Field("HoldForMultiple", &BuyButton::HoldForMultiple)
                            .Field("Reason", &BuyButton::Reason)
                            .Field("PlacementType", &BuyButton::PlacementType)
                            .Field("Currency", &BuyButton::Currency)
                            .Field("IsForceDisabled", &BuyButton::IsForceDisabled)
                            .Field("EnableInsufficientFundsCheck", &BuyButton::EnableInsufficientFundsCheck)
                            .Field("Amount", &BuyButton::Amount)
                            .Field("LabelFontSize", &BuyButton::LabelFontSize)
                            .Field("IconWidth", &BuyButton::IconWidth)
                            .Field("IconHeight", &BuyButton::IconHeight)
                            .Field("ConfirmSpend", &BuyButton::ConfirmSpend)
                            .Field("ConfirmSpendTitle", &BuyButton::ConfirmSpendTitle)
                            .Field("ConfirmSpendDescription", &BuyButton::ConfirmSpendDescription)
                            .Field("TutorialTag", &BuyButton::TutorialTag)
                            .Field("MainButton", &BuyButton::MainButton)
                            .Field("ButtonIcon", &BuyButton::ButtonIcon)
                            .Field("AmountText", &BuyButton::AmountText));

void BuyButton::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<CurrencyTracker> wallet,
                          std::shared_ptr<Core::ILocalizedTextProvider> texts, Di::Optional<IRewardedVideoPlayer> ads,
                          Di::Optional<IShops> shops, Di::Optional<Framework::Data::ISaveCommits> commits,
                          Di::Optional<Engine::Timers> timers) {
    signals_ = std::move(signals);
    wallet_ = std::move(wallet);
    texts_ = std::move(texts);
    ads_ = ads;
    shops_ = shops;
    commits_ = commits;
    timers_ = timers;
    // Without a wallet there is no balance to follow, so neither listener is registered.
    if (!wallet_) return;
    goldListener_ = wallet_->OnGoldUpdated.Add([this](float) { UpdateButtonState(); });
    if (signals_)
        currencySubscription_ = signals_->Subscribe<CurrencyTracker::CurrencySignal>(
            [this](const CurrencyTracker::CurrencySignal&) { UpdateButtonState(); }, *this);
}

void BuyButton::Initialize() {
    ApplyVisualState();
    UpdateButtonState();
}

void BuyButton::Start() { UpdateButtonState(); }

// The balance listeners capture a bare this, so they have to be removed before the button goes
// away. A pending repeat is cancelled too.
void BuyButton::OnDestroy() {
    if (wallet_) wallet_->OnGoldUpdated.Remove(goldListener_);
    currencySubscription_.Reset();
    if (repeat_ && timers_) timers_->Cancel(repeat_);
    repeat_.reset();
}

void BuyButton::SetCurrency(std::string currency) {
    Currency = std::move(currency);
    ApplyVisualState();
    UpdateButtonState();
}

void BuyButton::SetAmount(float amount) {
    Amount = amount;
    UpdateButtonState();
}

void BuyButton::SetButtonActive(bool active) {
    IsButtonActive = active;
    UpdateButtonState();
}

// The children are matched by object name, so exactly those named like the Currency string are
// shown and the others hidden.
void BuyButton::ApplyVisualState() {
    if (auto* main = MainButton.Get())
        for (const auto& child : main->Children()) child->SetActive(child->Name() == Currency);
}

void BuyButton::UpdateButtonState() {
    // Compared with a small threshold instead of 0 because Amount is a float. An ad is never
    // marked free, though it gets the same label.
    IsFree = Currency != BuyButtonData::Ad && Amount <= SmallestPositive;
    // An ad, and a price of nothing (the first energy refill of a player's life), read "Free".
    if (Currency == BuyButtonData::Ad || IsFree) AmountLabel = texts_ ? texts_->GetLocalString("FREE") : "FREE";
    // With the funds check on, a price of 80 against a balance of 50 disables the button, while a
    // balance of exactly 80 is enough. With the check off or no wallet, IsForceDisabled alone
    // decides. For an ad the flag is left as it was.
    if (Currency == BuyButtonData::Coins) {
        const bool shortOfCoins = wallet_ && wallet_->GoldBalance() < Amount;
        IsButtonDisabled = EnableInsufficientFundsCheck && shortOfCoins ? true : IsForceDisabled;
    } else if (Currency == BuyButtonData::Gems) {
        const bool shortOfGems = wallet_ && Amount > static_cast<float>(wallet_->GemBalance());
        IsButtonDisabled = EnableInsufficientFundsCheck && shortOfGems ? true : IsForceDisabled;
    }
    Refresh();
}

// The price is cut to a whole number for display, so 12.9 reads "12". An ad shows the free label
// but keeps its icon.
void BuyButton::Refresh() {
    if (auto* text = AmountText.Get())
        text->text = Currency == BuyButtonData::Ad || IsFree ? AmountLabel : std::to_string(static_cast<int>(Amount));
    // A free price shows no currency icon.
    if (auto* icon = ButtonIcon.Get())
        if (auto* owner = icon->Owner()) owner->SetActive(Currency == BuyButtonData::Ad || !IsFree);
}

// A release that ends a drag only notifies OnMouse. Any other release ends the running series and
// clears its time, so the next repeat starts again from the longest wait.
void BuyButton::OnMouseUp(bool dragging) {
    if (OnMouse) OnMouse();
    if (dragging) return;
    if (repeat_ && timers_) timers_->Cancel(repeat_);
    repeat_.reset();
    seriesSeconds_ = 0;
    DoButtonPress();
}

// The disabled test also stops a repeat series, since the timer comes through here. BuyStart fires
// before the confirmation, so it does not mean that anything was paid.
void BuyButton::DoButtonPress() {
    if (IsButtonDisabled) return;
    if (BuyStart) BuyStart();
    if (ConfirmSpend && signals_) {
        std::weak_ptr<void> alive = Lifetime();
        ConfirmSpendView::ConfirmSpendViewData confirm{ConfirmSpendTitle, ConfirmSpendDescription, Reason,
                                                       static_cast<int>(Amount), [this, alive] {
                                                           // The confirmation can be answered after the button
                                                           // is destroyed, hence the lifetime test.
                                                           if (!alive.expired()) Pay();
                                                       }};
        signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<ConfirmSpendView>(),
                                                      .Data = std::move(confirm)});
        return;
    }
    Pay();
}

// PayCoins tells success by its return value, so the repeat is scheduled here; PayGems reports
// through its callback, so the repeat is scheduled there. An ad does neither and reports only
// through AdRewarded, AdClosed and AdFailed.
void BuyButton::Pay() {
    std::weak_ptr<void> alive = Lifetime();
    if (Currency == BuyButtonData::Coins) {
        if (wallet_ &&
            BuyButtonPayment::PayCoins(*wallet_, shops_.get(), commits_.get(), Amount, Reason, [this] { PaidOnce(); }))
            ScheduleRepeat();
    } else if (Currency == BuyButtonData::Gems) {
        if (!signals_) return;
        BuyButtonPayment::PayGems(*signals_, Amount, Reason, [this, alive] {
            if (alive.expired()) return;
            PaidOnce();
            ScheduleRepeat();
        });
    } else if (Currency == BuyButtonData::Ad) {
        Engine::Log::Info("BuyButton plays an ad for " + PlacementType);
        IRewardedVideoPlayer::Callbacks callbacks;
        callbacks.OnRewarded = [this, alive] {
            if (!alive.expired() && AdRewarded) AdRewarded();
        };
        callbacks.OnClosed = [this, alive] {
            if (!alive.expired() && AdClosed) AdClosed();
        };
        callbacks.OnFailed = [this, alive](const std::string& message) {
            if (!alive.expired() && AdFailed) AdFailed(message);
        };
        PlayRewardedVideo(ads_.get(), PlacementType, std::move(callbacks));
    }
}

void BuyButton::PaidOnce() {
    // The copy keeps the running function alive if the handler assigns a new BuySuccess.
    const auto success = BuySuccess;  // the owner may rebind the button
    if (success) success();
}

void BuyButton::ScheduleRepeat() {
    if (!HoldForMultiple || !timers_) return;
    // Repeats speed up as the series goes on: after 2 accumulated seconds the wait is 0.2 s
    // shorter than FirstRepeatSeconds, and it never drops below ShortestRepeatSeconds.
    const double interval = std::max(FirstRepeatSeconds - seriesSeconds_ / 10, ShortestRepeatSeconds);
    std::weak_ptr<void> alive = Lifetime();
    repeat_ = timers_->Register(interval, [this, alive, interval] {
        if (alive.expired()) return;
        // Cleared before the press, because a successful payment may store a new timer in repeat_,
        // and clearing it afterwards would lose the handle needed to cancel it.
        repeat_.reset();
        seriesSeconds_ += interval;
        // Refreshes the disabled flag first, so with the funds check on the series stops once the
        // balance no longer covers the price.
        UpdateButtonState();
        DoButtonPress();
    });
}

}  // namespace Pebblefen::Rewards
