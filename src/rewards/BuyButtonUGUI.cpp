/*
 * Turns a bound price into button visuals and a press into a payment. Bind stores the data and
 * redraws; from Start on, each wallet change runs UpdateButtonState again. A press goes from
 * OnButtonClicked, by way of the confirm view where one is asked for, to PerformPayment, and each
 * paid route ends in Succeeded. Gem, ad and confirm answers may arrive after the button is gone,
 * so their callbacks hold a weak reference to its lifetime and do nothing once that has expired.
 */
#include "rewards/BuyButtonUGUI.h"

#include <optional>

#include <limits>
#include <sstream>

#include "core/ILocalizedTextProvider.h"
#include "framework/data/ISaveCommits.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/BuyButtonPayment.h"
#include "rewards/ConfirmSpendView.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IRewardedVideoPlayer.h"
#include "rewards/IShops.h"
#include "rewards/RewardedVideo.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Rewards {

PF_INJECTABLE_COMPONENT(BuyButtonUGUI, "BuyButtonUGUI",
                        .Field("Button", &BuyButtonUGUI::Button)
                            .Field("CurrencyIcon", &BuyButtonUGUI::CurrencyIcon)
                            .Field("AmountText", &BuyButtonUGUI::AmountText)
                            .Field("FreeLabel", &BuyButtonUGUI::FreeLabel)
                            .Field("CostGroup", &BuyButtonUGUI::CostGroup));

namespace {

// Prints up to seven significant digits without trailing zeros: 100 gives "100" and 2.5 gives
// "2.5".
std::string PlainNumber(float amount) {
    std::ostringstream out;
    out.precision(std::numeric_limits<float>::digits10 + 1);
    out << amount;
    return out.str();
}

}  // namespace

void BuyButtonUGUI::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<CurrencyTracker> wallet,
                              std::shared_ptr<Core::ILocalizedTextProvider> texts,
                              Di::Optional<IRewardedVideoPlayer> ads, Di::Optional<IShops> shops,
                              Di::Optional<Framework::Data::ISaveCommits> commits) {
    signals_ = std::move(signals);
    wallet_ = std::move(wallet);
    texts_ = std::move(texts);
    ads_ = ads;
    shops_ = shops;
    commits_ = commits;
}

// The listener is bound to Lifetime(), so this class keeps no id for it and OnDestroy has nothing
// to remove.
void BuyButtonUGUI::Awake() {
    if (auto* button = Button.Get()) button->onClick.AddListener([this] { OnButtonClicked(); }, Lifetime());
}

void BuyButtonUGUI::Start() {
    if (wallet_) {
        // Tied to the button's life: a button freed without its OnDestroy (its scene torn down
        // under it) is never called again.
        std::weak_ptr<void> alive = Lifetime();
        goldListener_ = wallet_->OnGoldUpdated.Add([this, alive](float) {
            if (!alive.expired()) UpdateButtonState();
        });
        gemListener_ = wallet_->OnGemsUpdated.Add([this, alive](int) {
            if (!alive.expired()) UpdateButtonState();
        });
    }
    // Nothing is raised for the balance already in the wallet, so the first state is worked out
    // here.
    UpdateButtonState();
}

// Without a wallet Start added no listeners, so there is nothing to take back.
void BuyButtonUGUI::OnDestroy() {
    if (!wallet_) return;
    wallet_->OnGoldUpdated.Remove(goldListener_);
    wallet_->OnGemsUpdated.Remove(gemListener_);
    goldListener_ = gemListener_ = 0;
}

void BuyButtonUGUI::Bind(BuyButtonData data) {
    data_ = std::move(data);
    bound_ = true;
    Refresh();
    UpdateButtonState();
}

// Before the first Bind the new amount is dropped and only the default data is drawn again.
void BuyButtonUGUI::UpdateAmount(float newAmount) {
    if (bound_) data_.Amount = newAmount;
    Refresh();
    UpdateButtonState();
}

// A price of 0 is free only in looks: a press still goes through the payment of its currency, with
// an amount of 0.
bool BuyButtonUGUI::IsFree() const { return data_.Currency == BuyButtonData::Ad || data_.Amount <= 0; }

bool BuyButtonUGUI::IsInteractable() const {
    const auto* button = Button.Get();
    return button && button->interactable;
}

void BuyButtonUGUI::Refresh() {
    const bool free = IsFree();
    if (auto* label = FreeLabel.Get()) label->SetActive(free);
    if (auto* cost = CostGroup.Get()) cost->SetActive(!free);
    if (auto* text = AmountText.Get()) text->text = PlainNumber(data_.Amount);
    auto* icon = CurrencyIcon.Get();
    // An ad has no wallet icon, so the sprite stays as it was.
    if (!icon || !wallet_ || data_.Currency == BuyButtonData::Ad) return;
    // GetIcon may throw. Caught here, a missing icon costs only the picture: the old sprite stays,
    // and Bind and UpdateAmount still reach UpdateButtonState.
    try {
        icon->sprite = wallet_->GetIcon(data_.Currency);
    } catch (const std::exception& e) {
        Engine::Log::Error("[BuyButtonUGUI] no icon for " + data_.Currency + ": " + e.what());
    }
}

// With the check off, interactable is left as it stands. Otherwise a balance equal to the price is
// enough: 50 coins for a price of 50 keep the button pressable, 49 do not. A coin or gem price
// without a wallet disables the button, and other currencies enable it.
void BuyButtonUGUI::UpdateButtonState() {
    auto* button = Button.Get();
    if (!button || !data_.EnableInsufficientFundsCheck) return;
    if (data_.Currency == BuyButtonData::Coins)
        button->interactable = wallet_ && wallet_->GoldBalance() >= data_.Amount;
    else if (data_.Currency == BuyButtonData::Gems)
        button->interactable = wallet_ && data_.Amount <= static_cast<float>(wallet_->GemBalance());
    else
        button->interactable = true;
}

// The start actions run on each press, before any question or payment, so they say nothing about
// whether the player pays.
void BuyButtonUGUI::OnButtonClicked() {
    if (data_.OnBuyStart) data_.OnBuyStart();
    OnBuyStartEvent.Raise("BuyButtonUGUI.OnBuyStartEvent");
    if (data_.ConfirmSpend && data_.Currency == BuyButtonData::Gems && signals_) {
        std::weak_ptr<void> alive = Lifetime();
        ConfirmSpendView::ConfirmSpendViewData confirm{data_.ConfirmSpendTitle, data_.ConfirmSpendDescription,
                                                       data_.Reason, static_cast<int>(data_.Amount), [this, alive] {
                                                           if (!alive.expired()) PerformPayment();
                                                       }};
        signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<ConfirmSpendView>(),
                                                      .Data = std::move(confirm)});
        // The payment now waits for the confirm view's callback; falling through would charge
        // without an answer.
        return;
    }
    PerformPayment();
}

// Reads the bound data at the moment of paying. A missing wallet or signal bus ends the coin or
// gem route without payment and without a success action.
void BuyButtonUGUI::PerformPayment() {
    std::weak_ptr<void> alive = Lifetime();
    if (data_.Currency == BuyButtonData::Coins) {
        if (!wallet_) return;
        // This callback needs no lifetime check of its own, unlike the others: PayCoins calls it
        // before returning and does not keep it.
        BuyButtonPayment::PayCoins(*wallet_, shops_.get(), commits_.get(), data_.Amount, data_.Reason,
                                   [this] { Succeeded(); });
    } else if (data_.Currency == BuyButtonData::Gems) {
        if (!signals_) return;
        BuyButtonPayment::PayGems(*signals_, data_.Amount, data_.Reason, [this, alive] {
            if (!alive.expired()) Succeeded();
        });
    } else if (data_.Currency == BuyButtonData::Ad) {
        // Cleared before each video, so a reward noted for an earlier one cannot pay for this one.
        adRewarded_ = false;
        IRewardedVideoPlayer::Callbacks callbacks;
        // Only notes the reward and tells the owner; the goods wait for OnClosed. A video closed
        // early raises the closed event and stops there, while one rewarded and then closed goes
        // on to Succeeded.
        callbacks.OnRewarded = [this, alive] {
            if (alive.expired()) return;
            adRewarded_ = true;
            OnAdRewardedEvent.Raise("BuyButtonUGUI.OnAdRewardedEvent");
        };
        callbacks.OnClosed = [this, alive] {
            if (alive.expired()) return;
            OnAdClosedEvent.Raise("BuyButtonUGUI.OnAdClosedEvent");
            if (!adRewarded_) return;
            // Cleared before the goods are granted, so a repeated close callback does not grant
            // them twice.
            adRewarded_ = false;
            // What the watched ad pays for (the shop's stock and the item bought) is one commit.
            std::optional<Framework::Data::ISaveCommits::Scope> commit;
            if (commits_) commit.emplace(commits_->BeginCommit());
            Succeeded();
        };
        callbacks.OnFailed = [this, alive](const std::string& message) {
            if (alive.expired()) return;
            OnAdFailedEvent.Raise("BuyButtonUGUI.OnAdFailedEvent", message);
            if (!signals_) return;
            // Without a text provider the key itself becomes the title.
            const std::string title = texts_ ? texts_->GetLocalString(AdFailedTitle) : AdFailedTitle;
            signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Ui::MessageView>(),
                                                          .Data = Ui::MessageData{.Title = title, .Message = message}});
        };
        PlayRewardedVideo(ads_.get(), data_.PlacementType, std::move(callbacks));
    }
}

void BuyButtonUGUI::Succeeded() {
    // The owner's action may rebind or destroy the button: run it from a copy.
    std::weak_ptr<void> alive = Lifetime();
    const auto onSuccess = data_.OnBuySuccess;
    if (onSuccess) onSuccess();
    // Checked again because the owner's action may have destroyed the button, and its event with
    // it.
    if (!alive.expired()) OnBuySuccessEvent.Raise("BuyButtonUGUI.OnBuySuccessEvent");
}

}  // namespace Pebblefen::Rewards
