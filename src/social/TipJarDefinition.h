#pragma once
// The tip jar's definition as the game reads it from its data asset ("TipJarData", the variant
// in force): its icons, the length of one period and the levels, each with its target number of
// tips and one to three rewards.
#include <string>
#include <vector>

#include "data/RewardData.h"

namespace Pebblefen::Data {
struct TipJarData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Social {

struct TipJarDefinition {
    struct RewardLevelEntry {
        int Target = 1;
        std::vector<Data::RewardData> Rewards;
    };
    std::string CachedName;
    std::string Icon;
    std::string CheckIcon;
    int DurationInHours = 24;
    std::vector<RewardLevelEntry> RewardLevels;

    // Reads the asset's record; a malformed one reads as far as it goes (the problem logged).
    static TipJarDefinition From(const Data::TipJarData& asset);
};

}  // namespace Pebblefen::Social
