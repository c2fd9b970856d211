#pragma once
// The stock and level of each building's shop. Slot 0.
#include <map>

#include "data/BuildingId.h"
#include "data/records/GeneralStoreState.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class StoreState final : public Framework::Data::SaveData {
public:
    std::map<BuildingId, GeneralStoreState> ShopStates;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const StoreState&) const = default;
};

}  // namespace Pebblefen::Data
