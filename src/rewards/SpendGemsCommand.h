#pragma once
// The one place where a gem price is paid: with enough gems they are taken (transaction "None")
// and the success action runs; with too few the gem shop opens instead and nothing is paid. The
// gems and what the action saves at once are one save commit, so a stop between the payment and
// the goods loses neither.
//
//   signals.Fire(SpendGemsCommand::Signal{price, "Pop Bubble", [this] { PopBubble(); }});
#include <functional>
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "rewards/IShops.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Framework::Data {
class ISaveCommits;
}

namespace Pebblefen::Rewards {

class CurrencyTracker;

class SpendGemsCommand {
public:
    struct Signal {
        int GemAmount = 0;
        std::string Reason;
        std::function<void()> OnPurchaseSuccess;
    };

    // Too few gems opens the gem shop, when the shops are there.
    using Deps =
        Di::Deps<Di::SignalBus, CurrencyTracker, Di::Optional<IShops>, Di::Optional<Framework::Data::ISaveCommits>>;
    SpendGemsCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<CurrencyTracker> wallet,
                     Di::Optional<IShops> shops = {}, Di::Optional<Framework::Data::ISaveCommits> commits = {});

    void Invoke(const Signal& signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<CurrencyTracker> wallet_;
    Di::Optional<IShops> shops_;
    Di::Optional<Framework::Data::ISaveCommits> commits_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Rewards
