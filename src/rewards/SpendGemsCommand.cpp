/*
 * Charges a gem price when its signal fires, or turns to the gem shop when the balance falls
 * short; the constructor's subscription feeds Invoke.
 */
#include "rewards/SpendGemsCommand.h"

#include <optional>

#include "framework/data/ISaveCommits.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IShops.h"

namespace Pebblefen::Rewards {

SpendGemsCommand::SpendGemsCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<CurrencyTracker> wallet,
                                   Di::Optional<IShops> shops, Di::Optional<Framework::Data::ISaveCommits> commits)
    : signals_(std::move(signals)), wallet_(std::move(wallet)), shops_(std::move(shops)), commits_(std::move(commits)) {
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

void SpendGemsCommand::Invoke(const Signal& s) {
    // A balance equal to the price is enough: 50 gems pay a price of 50, while 49 lead to the
    // shop.
    if (wallet_->GemBalance() < s.GemAmount) {
        if (shops_) shops_->OpenShop(IShops::GemShop, s.Reason);
        return;
    }
    // Declared outside the if so that the scope lasts until Invoke returns and covers both the
    // payment and the success action.
    std::optional<Framework::Data::ISaveCommits::Scope> commit;
    if (commits_) commit.emplace(commits_->BeginCommit());
    wallet_->ModifyGems(-s.GemAmount, s.Reason, "None");
    if (s.OnPurchaseSuccess) s.OnPurchaseSuccess();
}

}  // namespace Pebblefen::Rewards
