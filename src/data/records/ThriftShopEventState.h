#pragma once
// The thrift shop's three slots: what they offer, which are bought and which are pinned. Slot 0.
#include <optional>
#include <string>
#include <vector>

#include "data/records/BaseSocialEventState.h"

namespace Pebblefen::Data {

class ThriftShopEventState final : public BaseSocialEventState<ThriftShopEventState> {
public:
    static constexpr std::size_t SlotCount = 3;

    std::vector<std::string> CurrentInventory;  // item ids in slot order
    std::optional<std::vector<bool>> PurchasedItems = std::vector<bool>(SlotCount, false);
    std::optional<std::vector<bool>> SavedItems = std::vector<bool>(SlotCount, false);
    Framework::Data::SaveTime LastRefreshTime = Framework::Data::SaveTime::min();
    Framework::Data::SaveTime EventStartDate = Framework::Data::SaveTime::min();
    int CurrentSeed = 0;

    // False without purchase flags; otherwise whether every flag is set (true for no flags).
    bool IsAllPurchased() const;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const ThriftShopEventState&) const = default;
};

}  // namespace Pebblefen::Data
