/*
 * Opens the buy-energy view by firing a show signal that carries the refill's cost, whether an ad
 * can be watched and the energy balance, all read at the moment of the request.
 */
#include "rewards/ShowBuyEnergyViewCommand.h"

#include "framework/ui/ISharedOverlayView.h"
#include "platform/di/SignalBus.h"
#include "rewards/BuyEnergyCostTracker.h"
#include "rewards/BuyEnergyView.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IRewardedAdGate.h"
#include "rewards/IRewardedVideoPlayer.h"
#include "ui/SignalView.h"

namespace Pebblefen::Rewards {

ShowBuyEnergyViewCommand::ShowBuyEnergyViewCommand(std::shared_ptr<Di::SignalBus> signals,
                                                   std::shared_ptr<BuyEnergyCostTracker> cost,
                                                   std::shared_ptr<CurrencyTracker> wallet,
                                                   Di::Optional<IRewardedVideoPlayer> ads,
                                                   Di::Optional<IRewardedAdGate> gate,
                                                   Di::Optional<Framework::Ui::ISharedOverlayView> overlay)
    : signals_(std::move(signals)),
      cost_(std::move(cost)),
      wallet_(std::move(wallet)),
      ads_(ads),
      gate_(gate),
      overlay_(overlay) {}

// All three checks must pass, but the optional parts count differently when absent: no gate lets
// the ad through, while no video player means no ad.
bool ShowBuyEnergyViewCommand::IsAdWatchAvailable() const {
    // A game without the remote gate offers ads as far as the day's count and the network allow.
    if (gate_ && !gate_->Get(MoreEnergyAdPlacement)) return false;
    if (!cost_->IsAdWatchAvailable()) return false;
    return ads_ && ads_->IsLoaded(MoreEnergyAdPlacement);
}

void ShowBuyEnergyViewCommand::Invoke() {
    // A request made while the shared overlay is active is dropped, not kept for later; without an
    // overlay service the view is always asked for.
    if (overlay_ && overlay_->IsActive()) return;
    BuyEnergyView::BuyEnergyData data{cost_->GetCost(), IsAdWatchAvailable(), wallet_->EnergyBalance()};
    signals_->Fire(
        Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<BuyEnergyView>(), .Data = std::move(data)});
}

}  // namespace Pebblefen::Rewards
