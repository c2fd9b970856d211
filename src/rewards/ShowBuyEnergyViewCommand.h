#pragma once
// Opens the energy offer (BuyEnergyView) when the player is out of energy or taps the energy
// bar: the day's gem price, the balance, and whether a free ad refill is offered: the ad gate
// for "MoreEnergy" first, then the day's ad refills left, then an ad loaded. Nothing opens while
// the shared overlay is up (another popup is on its way).
#include <memory>

#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Ui {
class ISharedOverlayView;
}

namespace Pebblefen::Rewards {

class BuyEnergyCostTracker;
class CurrencyTracker;
class IRewardedAdGate;
class IRewardedVideoPlayer;

class ShowBuyEnergyViewCommand {
public:
    static constexpr const char* MoreEnergyAdPlacement = "MoreEnergy";

    using Deps = Di::Deps<Di::SignalBus, BuyEnergyCostTracker, CurrencyTracker, Di::Optional<IRewardedVideoPlayer>,
                          Di::Optional<IRewardedAdGate>, Di::Optional<Framework::Ui::ISharedOverlayView>>;
    ShowBuyEnergyViewCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<BuyEnergyCostTracker> cost,
                             std::shared_ptr<CurrencyTracker> wallet, Di::Optional<IRewardedVideoPlayer> ads = {},
                             Di::Optional<IRewardedAdGate> gate = {},
                             Di::Optional<Framework::Ui::ISharedOverlayView> overlay = {});

    void Invoke();
    // Whether the view would offer the ad refill now.
    bool IsAdWatchAvailable() const;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<BuyEnergyCostTracker> cost_;
    std::shared_ptr<CurrencyTracker> wallet_;
    std::shared_ptr<IRewardedVideoPlayer> ads_;
    std::shared_ptr<IRewardedAdGate> gate_;
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlay_;
};

}  // namespace Pebblefen::Rewards
