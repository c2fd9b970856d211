#pragma once
// The texts of the debug menu's inspection reports, shown in the message view: the producers
// the board should have and lacks, and the collection's duplicate counters against their pity
// thresholds.
#include <map>
#include <string>

#include "data/TileType.h"

namespace Pebblefen::Data {
struct CollectionData;
}

namespace Pebblefen::Debug {

class DebugReports {
public:
    // "Missing producers:" and one line "{type} Level {level}" per entry.
    static std::string MissingProducers(const std::map<Data::TileType, int>& missing);
    // "No duplicate counts recorded." for none; else one line "Rarity {r}: {count}/{threshold}" per
    // rarity in ascending order, "max_int" where the collection (or none) gives no threshold.
    static std::string ShardDuplicateCounts(const std::map<std::string, int>& counts,
                                            const Data::CollectionData* collection);
};

}  // namespace Pebblefen::Debug
