/*
 * Runs the window that offers energy for gems or for an ad. Initialize wires the two buttons and
 * remembers where the window rests; SetData then fills in the offer, locks the buttons and starts
 * the slide, which Update carries to its end before unlocking them. A paid or rewarded button
 * invokes its command and closes the window. Both ways share isEnergyPurchased_, from which Close
 * decides whether to report that the player declined.
 */
#include "rewards/BuyEnergyView.h"

#include <algorithm>

#include "core/ILocalizedTextProvider.h"
#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "rewards/BuyButton.h"
#include "rewards/BuyEnergyCommand.h"
#include "rewards/IEnergySettings.h"
#include "rewards/WalletSignals.h"
#include "rewards/WatchAdEnergyCommand.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"

namespace Pebblefen::Rewards {

void BuyEnergyView::Construct(std::shared_ptr<BuyEnergyCommand> buy, std::shared_ptr<WatchAdEnergyCommand> watchAd,
                              std::shared_ptr<IEnergySettings> settings,
                              std::shared_ptr<Core::ILocalizedTextProvider> texts,
                              std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                              std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                              std::shared_ptr<Di::SignalBus> signals,
                              std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                              std::shared_ptr<Engine::Tweener> tweener) {
    buy_ = std::move(buy);
    watchAd_ = std::move(watchAd);
    settings_ = std::move(settings);
    texts_ = std::move(texts);
    // The base class takes the remaining services; they are moved on, so the parameters are empty
    // afterwards.
    Ui::DefaultWindowView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                                     std::move(viewPresenter), std::move(tweener));
}

// ChildComponent is given a non-const view, hence the cast. The child is looked up on each call
// and may be null, so callers check it.
BuyButton* BuyEnergyView::BuyEnergyButton() const {
    auto* self = const_cast<BuyEnergyView*>(this);
    return Framework::Ui::ChildComponent<BuyButton>(*self, BuyButtonPath);
}

BuyButton* BuyEnergyView::WatchAdButton() const {
    auto* self = const_cast<BuyEnergyView*>(this);
    return Framework::Ui::ChildComponent<BuyButton>(*self, WatchAdButtonPath);
}

void BuyEnergyView::Initialize() {
    if (auto* gems = BuyEnergyButton()) gems->BuySuccess = [this] { BuyEnergy(); };
    if (auto* ad = WatchAdButton()) {
        ad->AdRewarded = [this] { AdRewarded(); };
        ad->AdClosed = [this] { AdClosed(); };
        ad->AdFailed = [this](const std::string& message) { AdFailed(message); };
    }
    // The resting place is read once, before anything shifts the window. SetData and Update both
    // measure from it, so showing the window again, even halfway through a slide, does not make it
    // drift.
    if (auto* window = Owner() ? Owner()->Find("Window") : nullptr) windowAt_ = window->GetTransform().anchoredPosition;
    Ui::DefaultWindowView::Initialize();
}

std::string BuyEnergyView::Text(const char* key) const { return texts_ ? texts_->GetLocalString(key) : key; }

int BuyEnergyView::AdRefillAmount() const {
    return settings_ ? settings_->AdWatchEnergyRefillAmount() : DefaultAdRefill;
}

void BuyEnergyView::SetData(const std::any& any) {
    // The pointer form of any_cast gives null for another type instead of throwing. In that case
    // the earlier data stays and no slide starts.
    const auto* data = std::any_cast<BuyEnergyData>(&any);
    if (!data) {
        Engine::Log::Error("BuyEnergyView " + ViewName() + " was given no BuyEnergyData");
        return;
    }
    data_ = *data;
    isEnergyPurchased_ = false;
    // Locked until the slide ends, so a tap on the moving window buys nothing.
    SetButtonsLocked(true);
    IsOutOfEnergy = data_.EnergyBalance < 1;
    if (auto* gems = BuyEnergyButton()) {
        gems->SetCurrency("Gems");
        gems->Reason = "BuyEnergy";
        gems->SetAmount(static_cast<float>(data_.Amount));
    }
    if (auto* ad = WatchAdButton()) {
        ad->SetCurrency("Ad");
        ad->PlacementType = "MoreEnergy";
        ad->Reason = "MoreEnergy";
    }
    IsAdWatchActive = data_.IsAdWatchAvailable;
    AdWatchAmountLabel = std::to_string(AdRefillAmount());
    Refresh();
    if (auto* window = Owner() ? Owner()->Find("Window") : nullptr)
        window->GetTransform().anchoredPosition = windowAt_ - Engine::Vec2{0, SlideDistance};
    // Zero or more is the slide's elapsed seconds; a negative value means that no slide is
    // running.
    slide_ = 0;
}

void BuyEnergyView::Update() {
    Ui::DefaultWindowView::Update();
    if (slide_ < 0) return;
    slide_ += GetRuntime().GetTime().deltaTime;
    // Capped at 1, so a long frame lands the window exactly at rest instead of past it.
    const float t = static_cast<float>(std::min(1.0, slide_ / SlideSeconds));
    // Fast at first, slow at the end: halfway through the time t is 0.5 and eased is 0.75, so a
    // quarter of SlideDistance is left.
    const float eased = 1 - (1 - t) * (1 - t);
    if (auto* window = Owner() ? Owner()->Find("Window") : nullptr)
        window->GetTransform().anchoredPosition = windowAt_ - Engine::Vec2{0, SlideDistance * (1 - eased)};
    if (t >= 1) {
        // Stops the slide before the unlock, so SlideInCompleted runs once for each finished
        // slide.
        slide_ = -1;
        SlideInCompleted();
    }
}

void BuyEnergyView::Refresh() {
    WindowTitle = Text(IsOutOfEnergy ? "OUT_OF_ENERGY_TITLE" : "MORE_ENERGY_TITLE");
    Ui::DefaultWindowView::Refresh();
    Framework::Ui::SetText(*this, "Window/Balance", std::to_string(data_.EnergyBalance));
    Framework::Ui::SetText(*this, "Window/Price", std::to_string(data_.Amount));
    Framework::Ui::SetText(*this, "Window/WatchAd/Amount", "+" + AdWatchAmountLabel);
    Framework::Ui::ShowChild(*this, "Window/OutOfEnergy", IsOutOfEnergy);
    Framework::Ui::ShowChild(*this, "Window/WatchAd", IsAdWatchActive);
}

// Sets both flags and then updates the button, because writing the fields alone does not refresh
// its state. A button the template lacks is skipped.
void BuyEnergyView::SetButtonsLocked(bool locked) {
    for (BuyButton* button : {BuyEnergyButton(), WatchAdButton()}) {
        if (!button) continue;
        button->IsForceDisabled = locked;
        button->IsButtonDisabled = locked;
        button->UpdateButtonState();
    }
}

void BuyEnergyView::SlideInCompleted() { SetButtonsLocked(false); }

// Runs after the gems were paid. The flag is set before Close, which would otherwise report a
// declined offer.
void BuyEnergyView::BuyEnergy() {
    isEnergyPurchased_ = true;
    if (buy_) buy_->Invoke(PurchaseAmount);
    Close();
}

void BuyEnergyView::AdRewarded() {
    isEnergyPurchased_ = true;
    if (watchAd_) watchAd_->Invoke(AdRefillAmount());
    Close();
}

// Sets the flag anew because the Close in AdRewarded has already cleared it; without this, the
// close callback after a rewarded ad would report a declined offer. An ad closed without a reward
// takes the same way and reports none either.
void BuyEnergyView::AdClosed() {
    isEnergyPurchased_ = true;
    Close();
}

// Only shows the message. The window stays open, so the player can still pay with gems or try the
// ad again.
void BuyEnergyView::AdFailed(const std::string& message) {
    if (auto* signals = Signals())
        signals->Fire(Ui::SignalView::ShowViewSignal{
            .ViewToShow = Ui::ViewType::Of<Ui::MessageView>(),
            .Data = Ui::MessageData{.Title = Text("AD_FAILED_TITLE"), .Message = message}});
}

// Leaving without a purchase fires DeclinedEnergySignal. The flag is cleared afterwards, so each
// close is judged on its own, and slide_ is set negative so that closing during the slide does not
// unlock the buttons later.
void BuyEnergyView::Close() {
    if (!isEnergyPurchased_)
        if (auto* signals = Signals()) signals->Fire(DeclinedEnergySignal{true});
    isEnergyPurchased_ = false;
    slide_ = -1;
    Ui::DefaultWindowView::Close();
}

PF_SIGNAL_VIEW(BuyEnergyView, "BuyEnergyView", .Base<Ui::DefaultWindowView>());

}  // namespace Pebblefen::Rewards
