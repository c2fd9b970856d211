#pragma once
// The research track: the points not yet spent, the tomes received and completed, and the items
// researched, each list in the order it grew. Slot 0.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class ResearchState final : public Framework::Data::SaveData {
public:
    // The first tome received; set once.
    std::optional<std::string> ActiveTier;
    // Partial progress per item (points); kept for the research windows.
    std::map<std::string, int> CurrentProgress;
    std::vector<std::string> Completed;      // researched items
    std::vector<std::string> UnlockedTomes;  // a tome received twice is listed twice
    std::vector<std::string> CompletedTomes;
    int ResearchBalance = 0;

    bool IsResearched(const std::string& item) const;
    bool HasTome(const std::string& tome) const;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const ResearchState&) const = default;
};

}  // namespace Pebblefen::Data
