#include "rewards/SpendGemsCommand.h"

#include "platform/di/SignalBus.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IShops.h"

namespace Pebblefen::Rewards {

SpendGemsCommand::SpendGemsCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<CurrencyTracker> wallet,
                                   Di::Optional<IShops> shops)
    : signals_(std::move(signals)), wallet_(std::move(wallet)), shops_(std::move(shops)) {
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

void SpendGemsCommand::Invoke(const Signal& s) {
    if (wallet_->GemBalance() < s.GemAmount) {
        if (shops_) shops_->OpenShop(IShops::GemShop, s.Reason);
        return;
    }
    wallet_->ModifyGems(-s.GemAmount, s.Reason, "None");
    if (s.OnPurchaseSuccess) s.OnPurchaseSuccess();
}

}  // namespace Pebblefen::Rewards
