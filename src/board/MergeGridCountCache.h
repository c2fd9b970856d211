#pragma once
// Counts of the tiles on the board by (kind, level), rebuilt by the board after every change,
// so orders, tasks, hints and the board's own checks ask without walking the board; and which
// producers are on the board and what they can make. One for the whole run.
//
// Per (kind, level) three counts: merge (neither boxed nor bubbled; trapped tiles count),
// available (neither trapped, boxed nor bubbled) and blocked (an unsellable definition, boxed,
// or trapped). Only pairs with a tile have an entry.
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "board/BoardCells.h"
#include "board/IMergeGridCountCache.h"
#include "data/TileData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "producers/effects/IMergeChainCounts.h"
#include "producers/storage/IMergeGridCounts.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class IDataLoader;
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Board {

class MergeGridCountCache final : public IMergeGridCountCache,
                                  public Producers::IMergeGridCounts,
                                  public Producers::IMergeChainCounts {
public:
    static constexpr int TotalGridCells = 63;

    struct Counts {
        int Merge = 0;
        int Available = 0;
        int Blocked = 0;
        bool operator==(const Counts&) const = default;
    };
    using Key = std::pair<Data::TileType, int>;
    using ProducerMap = std::map<Data::TileType, const Data::TileData*>;

    using Interfaces = Di::Interfaces<IMergeGridCountCache, Producers::IMergeGridCounts, Producers::IMergeChainCounts>;
    using Deps = Di::Deps<Data::IDataLoader, Framework::Data::ISaveManager<Data::PlayerState>>;
    MergeGridCountCache(std::shared_ptr<Data::IDataLoader> dataLoader,
                        std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState);

    // Rebuilds everything from the board's registry. A tile whose kind and level have no
    // definition counts as unsellable (and is logged once), so a board saved before its content
    // changed still counts.
    void Refresh(const TileMap& tiles);

    int GetAvailableCount(Data::TileType type, int level) const;
    int GetAvailableCountForMerging(Data::TileType type, int level) const override;
    int Count() const { return count_; }
    int EmptyCount() const { return TotalGridCells - count_; }
    float FillPercentage() const { return static_cast<float>(count_) / static_cast<float>(TotalGridCells); }
    int MergableSpace() const override;
    const std::map<Key, Counts>& Cache() const { return cache_; }

    // The highest level of each producer kind on the board (merge count 1 or more) that is not
    // retired by level, plus the lowest producer level of every producer kind those can make.
    ProducerMap AvailableProducers() const override;
    // The same with the storage rule in place of the retirement rule.
    ProducerMap NonStorageLockedProducers() const override;
    // The kinds the producers on the board are and can make, directly or through the producers
    // they make.
    std::set<Data::TileType> AvailableResources() const override;
    // (producer kind, level) pairs that make `targetType`, over every entry whatever its counts.
    std::set<Key> GetAvailableProducersOf(Data::TileType targetType, int targetLevel) const override;
    // Adds the producers of `targetType` along `type`'s production chains.
    void CollectProducersOf(Data::TileType type, std::set<Key>& result, Data::TileType targetType,
                            int targetLevel) const;

private:
    template <class Skip>
    ProducerMap Producers(Skip skip) const;
    int XpLevel() const;
    const Data::TileData* Definition(Data::TileType type, int level) const;

    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::map<Key, Counts> cache_;
    int count_ = 0;
    std::set<Key> reportedMissing_;
};

}  // namespace Pebblefen::Board
