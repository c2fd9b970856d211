#pragma once
// The cosmetic progression event's saved record: the running instance, the items bought in each
// level (one flag per item of the level, in item order) and whether the intro has played. Slot 0.
#include <map>
#include <vector>

#include "data/records/BaseSocialEventState.h"

namespace Pebblefen::Events {

class CosmeticProgressionEventState final : public Data::BaseSocialEventState<CosmeticProgressionEventState> {
public:
    std::map<int, std::vector<bool>> BoughtItems;  // level position -> one flag per item
    bool IsIntroduced = false;

    // False when the level has no entry; otherwise whether every flag of it is set.
    bool IsAllBought(int level) const;
    // Whether the item's flag is set (false for a level or item without one).
    bool IsBought(int level, int item) const;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const CosmeticProgressionEventState&) const = default;
};

}  // namespace Pebblefen::Events
