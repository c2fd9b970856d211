#include "rewards/ShowBuyEnergyViewCommand.h"

#include "framework/ui/PopupDialogView.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/di/SignalBus.h"
#include "rewards/BuyEnergyCommand.h"
#include "rewards/BuyEnergyCostTracker.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IEnergySettings.h"
#include "rewards/IRewardedVideoPlayer.h"
#include "rewards/SpendGemsCommand.h"
#include "rewards/WatchAdEnergyCommand.h"

namespace Pebblefen::Rewards {

using Framework::Ui::QuestionPopupView;

ShowBuyEnergyViewCommand::ShowBuyEnergyViewCommand(std::shared_ptr<Di::SignalBus> signals,
                                                   std::shared_ptr<BuyEnergyCostTracker> cost,
                                                   std::shared_ptr<BuyEnergyCommand> buy,
                                                   std::shared_ptr<WatchAdEnergyCommand> watchAd,
                                                   std::shared_ptr<CurrencyTracker> wallet,
                                                   std::shared_ptr<IEnergySettings> settings,
                                                   Di::Optional<IRewardedVideoPlayer> ads)
    : signals_(std::move(signals)),
      cost_(std::move(cost)),
      buy_(std::move(buy)),
      watchAd_(std::move(watchAd)),
      wallet_(std::move(wallet)),
      settings_(std::move(settings)),
      ads_(ads.Shared()) {}

bool ShowBuyEnergyViewCommand::AdOffered() const {
    return ads_ && cost_->IsAdWatchAvailable() && ads_->IsLoaded(AdPlacement);
}

void ShowBuyEnergyViewCommand::Invoke() {
    const int price = cost_->GetCost();
    QuestionPopupView::ShowSignal question;
    question.Message = "Out of energy? You have " + std::to_string(wallet_->EnergyBalance()) + ".\nGet " +
                       std::to_string(RefillAmount) + " energy" + (price == 0 ? " for free!" : "?");
    question.YesButtonText = price == 0 ? "Free!" : "Buy";
    if (price > 0) question.CostData = Framework::Core::CostData{"Gems", static_cast<float>(price)};
    question.YesCallback = [this, price] {
        signals_->Fire(SpendGemsCommand::Signal{price, "BuyEnergy", [this] { buy_->Invoke(RefillAmount); }});
    };
    if (AdOffered()) {
        question.NoButtonText = "Watch an ad";
        question.NoCallback = [this] { OfferAd(); };
    }
    signals_->Fire(question);
}

void ShowBuyEnergyViewCommand::OfferAd() {
    const int amount = settings_->AdWatchEnergyRefillAmount();
    QuestionPopupView::ShowSignal question;
    question.Message = "Watch a short video for " + std::to_string(amount) + " energy?";
    question.YesButtonText = "Watch";
    question.YesCallback = [this, amount] {
        if (!AdOffered()) return;
        IRewardedVideoPlayer::Callbacks callbacks;
        callbacks.OnRewarded = [this, amount] { watchAd_->Invoke(amount); };
        callbacks.OnFailed = [this](const std::string& message) {
            signals_->Fire(Framework::Ui::PopupDialogView::ShowPopupSignal{message, ""});
        };
        ads_->Play(AdPlacement, std::move(callbacks));
    };
    signals_->Fire(question);
}

}  // namespace Pebblefen::Rewards
