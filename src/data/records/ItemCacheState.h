#pragma once
// The cells claimed for item caches, at most one per island. Slot 0.
#include <string>
#include <vector>

#include "data/IntVectors.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class ItemCacheState final : public Framework::Data::SaveData {
public:
    struct CachePosition {
        std::string WorldId;
        Vector3Int Cell;
        bool operator==(const CachePosition&) const = default;
    };

    std::vector<CachePosition> Positions;
    Framework::Data::SaveTime LastReleaseTime = Framework::Data::SaveTime::min();

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const ItemCacheState&) const = default;
};

}  // namespace Pebblefen::Data
