#pragma once
// Currency analytics: every non-zero balance change the wallet announces becomes one event,
// "CurrencyCredit" for a gain and "CurrencyDebit" otherwise, with the change's transaction id,
// currency, amount, resulting balance and reason. Pass points earned by filling an order also carry
// the running pass's deluxe bonus ("DeluxeBonus") while the player owns its deluxe track.
#include <memory>
#include <string>

#include "data/CurrencyType.h"
#include "framework/core/IAnalyticsProvider.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "rewards/IDeluxeOrderBonus.h"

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

    static constexpr const char* FillOrderReason = "FillOrder";

    using Deps = Di::Deps<Di::SignalBus, Core::ISendAnalyticsCommand, Di::Optional<IDeluxeOrderBonus>>;
    CurrencyEventSender(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                        Di::Optional<IDeluxeOrderBonus> deluxeBonus = {});

    void Initialize() override;
    void Dispose() override { subscription_ = {}; }
    void OnCurrencyEvent(const CurrencyEventSignal& signal);
    // Pass points of a filled order: "DeluxeBonus" = the running pass's bonus for its deluxe owner.
    void AddOptionalParameters(Framework::Core::EventParameters& parameters, const CurrencyEventSignal& signal);

    // A float as analytics writes it: the shortest text that reads back the same ("25", "-0.5").
    static std::string FormatNumber(float value);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    Di::Optional<IDeluxeOrderBonus> deluxeBonus_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Rewards
