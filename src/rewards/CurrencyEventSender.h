#pragma once
// Currency analytics: every non-zero balance change the wallet announces becomes one event,
// "CurrencyCredit" for a gain and "CurrencyDebit" otherwise, with the change's transaction id,
// currency, amount, resulting balance and reason.
#include <memory>
#include <string>

#include "data/CurrencyType.h"
#include "framework/core/IAnalyticsProvider.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Rewards {

class CurrencyEventSender final : public Di::IInitializable, public Di::IDisposable {
public:
    // Fired by the wallet's general change for every amount that is not zero.
    struct CurrencyEventSignal {
        Data::CurrencyType CurrencyType = Data::CurrencyType::None;
        float Amount = 0;
        std::string Reason;
        float Balance = 0;  // after the change
        std::string TransactionId;
    };

    using Deps = Di::Deps<Di::SignalBus, Core::ISendAnalyticsCommand>;
    CurrencyEventSender(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Core::ISendAnalyticsCommand> analytics);

    void Initialize() override;
    void Dispose() override { subscription_ = {}; }
    void OnCurrencyEvent(const CurrencyEventSignal& signal);
    // The season pass's deluxe bonus on points earned by filling an order; the season pass is not
    // built yet, so nothing is added.
    void AddOptionalParameters(Framework::Core::EventParameters& parameters, const CurrencyEventSignal& signal);

    // A float as analytics writes it: the shortest text that reads back the same ("25", "-0.5").
    static std::string FormatNumber(float value);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Rewards
