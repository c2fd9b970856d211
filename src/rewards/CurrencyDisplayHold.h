#pragma once
// Keeps the balance bar showing the old figures under a key (a ledger row's id) while a popup
// flies currency that was credited before it showed (a purchase): each display-only item that
// lands releases its amount, the popup's close releases the rest, and the bar drops a hold after
// 60 s in any case.
//
//   if (auto hold = CurrencyDisplayHold::Hold(rowId, rewards)) signals.Fire(*hold);
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/CurrencyType.h"
#include "data/RewardData.h"

namespace Pebblefen::Rewards {

class CurrencyDisplayHold {
public:
    struct HoldSignal {
        std::string Key;
        std::map<Data::CurrencyType, int> Amounts;
    };
    struct ReleaseSignal {
        std::string Key;
        Data::CurrencyType Currency = Data::CurrencyType::None;
        int Amount = 0;
        bool All = false;  // the whole hold of the key
    };

    // Whether the reward is an amount (a whole number of at least 1) of a currency the bar
    // counts: Gold is coins, Energy energy, and of the Currency rewards coins, gems and energy.
    static bool TryGetTopBarAmount(const Data::RewardData& reward, Data::CurrencyType& currency, int& amount);
    // The top-bar amounts of the rewards summed per currency; none when no reward has one.
    static std::optional<HoldSignal> Hold(const std::string& key, const std::vector<Data::RewardData>& rewards);
};

}  // namespace Pebblefen::Rewards
