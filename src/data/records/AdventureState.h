#pragma once
// The running adventure and the completed ones. Slot 0.
#include <optional>
#include <set>
#include <string>

#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class AdventureState final : public Framework::Data::SaveData {
public:
    // Asset name of the running adventure; absent in a new record, empty after one completes.
    std::optional<std::string> ActiveAdventureId;
    std::set<std::string> CompletedAdventures;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const AdventureState&) const = default;
};

}  // namespace Pebblefen::Data
