#pragma once
// The stat table of the earlier build. Progress counted there before achievements existed is
// carried into the achievement stats by the profile service. Slot 0.
#include <map>
#include <optional>
#include <string>

#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class PlayerStats final : public Framework::Data::SaveData {
public:
    // Stat id -> value; absent until its data fix creates it.
    std::optional<std::map<std::string, double>> Stats;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const PlayerStats&) const = default;
};

}  // namespace Pebblefen::Data
