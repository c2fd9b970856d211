/*
 * Turns an order's gold into a duel-points reward: RewardFor first rules out the cases that pay
 * nothing, then reads scale and exponent and leaves the arithmetic to Points.
 */
#include "orders/DuelPointRewards.h"

#include <algorithm>
#include <cmath>

#include "board/CheckedRound.h"
#include "core/IServerSettings.h"
#include "data/CurrencyData.h"
#include "data/records/DuelEventState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"

namespace Pebblefen::Orders {

DuelPointRewards::DuelPointRewards(Di::Optional<Record> duel, Di::Optional<Core::IServerSettings> settings,
                                   Di::Optional<Data::CurrencyData> currencies)
    : duel_(std::move(duel)), settings_(std::move(settings)), currencies_(std::move(currencies)) {}

// With exponent 1 and scale 0.5, 7 gold gives 3.5 and so 4 points; 0 gold gives 0, which the max
// lifts to 1.
int DuelPointRewards::Points(int gold, double scale, double exponent) {
    const double points = std::pow(static_cast<double>(gold), exponent) * scale;
    return std::max(1, Board::RoundUp(points).value_or(1));
}

std::optional<Data::RewardData> DuelPointRewards::RewardFor(int gold) {
    if (!duel_ || !duel_->Data().IsRacing()) return std::nullopt;
    if (!currencies_ || !currencies_->Find(Data::CurrencyType::DuelPoints)) {
        // The flag is never cleared, so later calls on this object return none silently.
        if (!toldMissing_) {
            toldMissing_ = true;
            Engine::Log::Warning("[DuelEvent] CurrencyData has no DuelPoints entry; not adding duel points to orders");
        }
        return std::nullopt;
    }
    // The fallbacks 0.5 and 1.0 apply only when no settings service is bound.
    const double scale = settings_ ? settings_->GetCachedValue<float>(ScaleSetting) : 0.5;
    const double exponent = settings_ ? settings_->GetCachedValue<float>(ExponentSetting) : 1.0;
    Data::RewardData reward;
    reward.Type = Data::RewardType::Currency;
    reward.Currency = Data::CurrencyType::DuelPoints;
    reward.Name = RewardName;
    reward.Value = std::to_string(Points(gold, scale, exponent));
    return reward;
}

}  // namespace Pebblefen::Orders
