/*
 * Takes the price of a pressed button: coins are checked and taken within the call, while gems
 * only leave as a signal, so PayGems itself reports nothing about the outcome.
 */
#include "rewards/BuyButtonPayment.h"

#include <optional>

#include "framework/data/ISaveCommits.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IShops.h"
#include "rewards/SpendGemsCommand.h"

namespace Pebblefen::Rewards::BuyButtonPayment {

bool PayCoins(CurrencyTracker& wallet, IShops* shops, Framework::Data::ISaveCommits* commits, float amount,
              const std::string& reason, const std::function<void()>& onSuccess) {
    if (wallet.GoldBalance() < amount) {
        if (shops) shops->OpenShop(IShops::GemShop, reason);
        return false;
    }
    // Held until the return, so the balance change and the success action both fall inside it.
    // Without a commits service the payment still goes through.
    std::optional<Framework::Data::ISaveCommits::Scope> commit;
    if (commits) commit.emplace(commits->BeginCommit());
    wallet.ModifyBalance(-amount, reason, "None");
    if (onSuccess) onSuccess();
    return true;
}

void PayGems(Di::SignalBus& signals, float amount, const std::string& reason, std::function<void()> onSuccess) {
    signals.Fire(SpendGemsCommand::Signal{static_cast<int>(amount), reason, std::move(onSuccess)});
}

}  // namespace Pebblefen::Rewards::BuyButtonPayment
