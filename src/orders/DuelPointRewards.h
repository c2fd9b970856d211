#pragma once
// The duel points an order carries: while a duel runs and the player has not reached its goal
// (the duel's saved record says so), and the duel-points currency exists, an order pays
// max(1, ceil(gold ^ "DuelPointExponent" x "DuelPointScale")) duel points (with the shipped 1 and
// 0.5: half its gold, rounded up). A missing currency entry is told once in the log.
#include <memory>
#include <optional>

#include "data/RewardData.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class IServerSettings;
}
namespace Pebblefen::Data {
struct CurrencyData;
class DuelEventState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Orders {

class DuelPointRewards {
public:
    static constexpr const char* ScaleSetting = "DuelPointScale";
    static constexpr const char* ExponentSetting = "DuelPointExponent";
    static constexpr const char* RewardName = "Duel Points";

    using Record = Framework::Data::ISaveManager<Data::DuelEventState>;
    using Deps = Di::Deps<Di::Optional<Record>, Di::Optional<Core::IServerSettings>, Di::Optional<Data::CurrencyData>>;
    DuelPointRewards(Di::Optional<Record> duel, Di::Optional<Core::IServerSettings> settings,
                     Di::Optional<Data::CurrencyData> currencies);

    // The points of an order of `gold`: at least 1; 1 as well for settings that give no number.
    static int Points(int gold, double scale, double exponent);
    // The order's duel-points reward, or none while no duel is being raced.
    std::optional<Data::RewardData> RewardFor(int gold);

private:
    Di::Optional<Record> duel_;
    Di::Optional<Core::IServerSettings> settings_;
    Di::Optional<Data::CurrencyData> currencies_;
    bool toldMissing_ = false;
};

}  // namespace Pebblefen::Orders
