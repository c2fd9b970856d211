#pragma once
// Opens the energy refill offer. Until the buy-energy view exists it is a priced question: "Buy"
// pays the price through SpendGemsCommand (too few gems: the gem shop's message) and then grants
// 100 energy (BuyEnergyCommand); when an ad refill is open for the day and an ad is loaded,
// declining offers the ad, whose reward grants the ad refill (WatchAdEnergyCommand).
#include <memory>

#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Rewards {

class BuyEnergyCommand;
class BuyEnergyCostTracker;
class CurrencyTracker;
class IEnergySettings;
class IRewardedVideoPlayer;
class WatchAdEnergyCommand;

class ShowBuyEnergyViewCommand {
public:
    static constexpr int RefillAmount = 100;
    static constexpr const char* AdPlacement = "MoreEnergy";

    using Deps = Di::Deps<Di::SignalBus, BuyEnergyCostTracker, BuyEnergyCommand, WatchAdEnergyCommand, CurrencyTracker,
                          IEnergySettings, Di::Optional<IRewardedVideoPlayer>>;
    ShowBuyEnergyViewCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<BuyEnergyCostTracker> cost,
                             std::shared_ptr<BuyEnergyCommand> buy, std::shared_ptr<WatchAdEnergyCommand> watchAd,
                             std::shared_ptr<CurrencyTracker> wallet, std::shared_ptr<IEnergySettings> settings,
                             Di::Optional<IRewardedVideoPlayer> ads = {});

    void Invoke();

private:
    bool AdOffered() const;
    void OfferAd();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<BuyEnergyCostTracker> cost_;
    std::shared_ptr<BuyEnergyCommand> buy_;
    std::shared_ptr<WatchAdEnergyCommand> watchAd_;
    std::shared_ptr<CurrencyTracker> wallet_;
    std::shared_ptr<IEnergySettings> settings_;
    std::shared_ptr<IRewardedVideoPlayer> ads_;
};

}  // namespace Pebblefen::Rewards
