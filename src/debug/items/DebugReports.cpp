#include "debug/items/DebugReports.h"

#include <algorithm>
#include <vector>

#include "data/CollectionData.h"

namespace Pebblefen::Debug {

std::string DebugReports::MissingProducers(const std::map<Data::TileType, int>& missing) {
    std::string text = "Missing producers:";
    for (const auto& [type, level] : missing) text += "\n" + Data::ToString(type) + " Level " + std::to_string(level);
    return text;
}

std::string DebugReports::ShardDuplicateCounts(const std::map<std::string, int>& counts,
                                               const Data::CollectionData* collection) {
    if (counts.empty()) return "No duplicate counts recorded.";
    // Rarities in ascending order: as numbers where they are numbers.
    std::vector<std::pair<std::string, int>> rows(counts.begin(), counts.end());
    auto number = [](const std::string& s) {
        try {
            return std::stoi(s);
        } catch (const std::exception&) {
            return 0;
        }
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const auto& a, const auto& b) { return number(a.first) < number(b.first); });
    std::string text;
    for (const auto& [rarity, count] : rows) {
        std::string threshold = "max_int";
        if (collection)
            if (auto it = collection->PityThresholds.find(number(rarity)); it != collection->PityThresholds.end())
                threshold = std::to_string(it->second);
        if (!text.empty()) text += "\n";
        text += "Rarity " + rarity + ": " + std::to_string(count) + "/" + threshold;
    }
    return text;
}

}  // namespace Pebblefen::Debug
