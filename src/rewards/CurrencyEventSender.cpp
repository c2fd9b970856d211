/*
 * Turns each currency signal into one analytics event. Initialize subscribes, and from then on
 * OnCurrencyEvent builds the parameters, lets AddOptionalParameters append to them and sends the
 * result as a credit or a debit. Nothing is sent for signals fired before Initialize.
 */
#include "rewards/CurrencyEventSender.h"

#include <charconv>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "platform/di/SignalBus.h"
#include "rewards/IDeluxeOrderBonus.h"

namespace Pebblefen::Rewards {

CurrencyEventSender::CurrencyEventSender(std::shared_ptr<Di::SignalBus> signals,
                                         std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                                         Di::Optional<IDeluxeOrderBonus> deluxeBonus)
    : signals_(std::move(signals)), analytics_(std::move(analytics)), deluxeBonus_(std::move(deluxeBonus)) {}

void CurrencyEventSender::Initialize() {
    subscription_ =
        signals_->Subscribe<CurrencyEventSignal>([this](const CurrencyEventSignal& s) { OnCurrencyEvent(s); });
}

std::string CurrencyEventSender::FormatNumber(float value) {
    char text[32];
    // Writes the shortest text that reads back as the same float, whatever the locale: 2.5 gives
    // "2.5", and 100000 gives "1e+05" because that is shorter.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

void CurrencyEventSender::OnCurrencyEvent(const CurrencyEventSignal& s) {
    Framework::Core::EventParameters parameters{{"TransactionId", s.TransactionId},
                                                {"Type", Data::ToString(s.CurrencyType)},
                                                {"Value", FormatNumber(s.Amount)},
                                                {"Balance", FormatNumber(s.Balance)},
                                                {"Reason", s.Reason}};
    AddOptionalParameters(parameters, s);
    // An amount of zero counts as a debit. "Value" keeps its sign, so a change of -5 is sent as a
    // debit with the value "-5".
    analytics_->Invoke(s.Amount > 0 ? Core::PebblefenEvents::CurrencyCredit : Core::PebblefenEvents::CurrencyDebit,
                       parameters);
}

void CurrencyEventSender::AddOptionalParameters(Framework::Core::EventParameters& parameters,
                                                const CurrencyEventSignal& s) {
    // The bonus belongs only to pass points earned by filling an order. When the bonus source is
    // absent or returns no value, the parameter is left out altogether rather than sent as zero.
    if (s.CurrencyType != Data::CurrencyType::PassPoints || s.Reason != FillOrderReason || !deluxeBonus_) return;
    if (const auto bonus = deluxeBonus_->DeluxeBonusOrderCurrency())
        parameters.emplace_back("DeluxeBonus", std::to_string(*bonus));
}

}  // namespace Pebblefen::Rewards
