#pragma once
// The texts of the debug menu's inspection reports, shown in the message view: the producers
// the board should have and lacks, and the collection's duplicate counters against their pity
// thresholds; and the sprite loader's caches, written to the log.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/TileType.h"

namespace Pebblefen::Data {
struct CollectionData;
}

namespace Pebblefen::Purchases {
class PlayerPurchases;
class ICatalogData;
}  // namespace Pebblefen::Purchases

namespace Pebblefen::Debug {

class DebugReports {
public:
    // "Missing producers:" and one line "{type} Level {level}" per entry.
    static std::string MissingProducers(const std::map<Data::TileType, int>& missing);
    // "No duplicate counts recorded." for none; else one line "Rarity {r}: {count}/{threshold}" per
    // rarity in ascending order, "max_int" where the collection (or none) gives no threshold.
    static std::string ShardDuplicateCounts(const std::map<std::string, int>& counts,
                                            const Data::CollectionData* collection);

    // What the sprite loader holds: its counts, each cached atlas with its size, and the cached
    // sprites grouped by the atlas their mapping names ("Unknown" without one).
    struct AtlasCaches {
        std::size_t loadingAtlases = 0;
        std::map<std::string, std::int64_t> atlasBytes;  // cached atlas -> its estimated bytes
        std::vector<std::string> sprites;                // cached sprite names
        std::map<std::string, std::string> mapping;      // sprite name -> atlas reference
    };
    // "=== AtlasAssetLoader Status ===", the counts and the total, then the atlases in name order
    // and the sprites per atlas, the first 10 of each in name order and how many more.
    static std::string AtlasStatus(const AtlasCaches& caches);
    // One line "{transaction} {purchase} {US dollars}" per recorded transaction (no value for a
    // purchase the catalogue lacks), an empty line, "Ledger:", then one line per ledger row:
    // "{created MM-dd HH:mm} {state} {type} {sku} '{identifier}' tid={transaction} rule={rule}
    // applied={True|False} rewards={count}".
    static std::string PurchaseHistory(const Purchases::PlayerPurchases& record,
                                       const Purchases::ICatalogData& catalog);
};

}  // namespace Pebblefen::Debug
