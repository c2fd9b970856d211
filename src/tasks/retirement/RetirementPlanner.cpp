/*
 * Decides what producer retirement does next, working on the saved inventory record and a snapshot
 * of the board. QueueOpenedChains and MakeReview fill pending lists in that record, Next names the
 * step a quiet moment allows, and the Take methods remove entries from the lists. A retirement is
 * planned before it is applied, because PlanRetirement reads the same stored and queued copies
 * that ClearCopies erases, and KeepRetired needs the states it copied. Indexes in a plan or a
 * CleanupItems fit only the board and storage they were taken from, so neither may change in
 * between.
 */
#include "tasks/retirement/RetirementPlanner.h"

#include <algorithm>

#include "data/DataLoader.h"
#include "data/records/MergeGridState.h"
#include "framework/data/ISaveManager.h"
#include "producers/storage/MergeStorage.h"

namespace Pebblefen::Tasks {

using Data::MergeGridState;

namespace {

bool Contains(const std::vector<Data::TileType>& list, Data::TileType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// HasLevel is asked first, so a level the configuration lacks counts as not sellable and
// GetTileData is not called for it.
bool IsCleanupTile(const Data::TileConfigData& config, const RetirementPlanner::BoardItem& tile) {
    if (tile.Boxed || tile.Trapped || tile.Bubbled) return false;
    return config.HasLevel(tile.Type, tile.Level) && config.GetTileData(tile.Type, tile.Level).IsSellable;
}

bool IsCleanupEntry(const Data::TileConfigData& config, const Data::MergeTileData& entry) {
    if (entry.IsBoxed || entry.IsTrapped) return false;
    return config.HasLevel(entry.Type, entry.Level) && config.GetTileData(entry.Type, entry.Level).IsSellable;
}

}  // namespace

// Prices follows this order: the first TileItems.size() prices belong to Tiles, and the rest
// belong to Stored, position by position.
std::vector<RetirementPlanner::Item> RetirementPlanner::CleanupItems::All() const {
    std::vector<Item> all = TileItems;
    all.reserve(TileItems.size() + StoredEntries.size());
    for (const auto& entry : StoredEntries) all.emplace_back(entry.Type, entry.Level);
    return all;
}

RetirementPlanner::RetirementPlanner(std::shared_ptr<Data::IDataLoader> dataLoader,
                                     std::shared_ptr<GridRecord> gridState,
                                     std::shared_ptr<Producers::MergeStorage> storage)
    : dataLoader_(std::move(dataLoader)), gridState_(std::move(gridState)), storage_(std::move(storage)) {}

Data::MergeInventoryState& RetirementPlanner::Inventory() const { return gridState_->Data().MergeInventoryState; }

// ---- The level-ups' queue ------------------------------------------------------------------------

bool RetirementPlanner::QueueOpenedChains(int xpLevel, bool automatic) {
    const int old = knownXpLevel_;
    // The known level moves even when the call then returns false, so chains opened while
    // automatic retirement is off are not queued by a later call.
    knownXpLevel_ = xpLevel;
    if (xpLevel <= old || !automatic) return false;
    auto& pending = Inventory().PendingRetirements;
    for (const auto& [type, chain] : dataLoader_->TileConfig().Tiles) {
        if (chain.empty()) continue;
        const auto& top = chain.back();
        const int unlock = top.Producer ? top.Producer->StorageUnlockLevel : 0;
        // The window runs one level ahead of the player: going from 4 to 6 takes unlock levels 6
        // and 7. The next call starts above 7, so consecutive level-ups neither skip nor repeat an
        // unlock level. A top level without a producer has unlock 0 and falls below the window.
        if (old + 1 < unlock && unlock <= xpLevel + 1 && !Contains(pending, type)) pending.push_back(type);
    }
    // True means a level-up was handled, even if no chain fell into the window.
    return true;
}

// The queue must not be empty, since front() has no valid result then. Next returns RetireNext
// only while it holds an entry.
Data::TileType RetirementPlanner::TakeNextPending() {
    auto& pending = Inventory().PendingRetirements;
    const Data::TileType type = pending.front();
    pending.erase(pending.begin());
    return type;
}

// ---- The quiet board -----------------------------------------------------------------------------

bool RetirementPlanner::IsMergeGridClear(const QuietFacts& facts) {
    // No tutorial runs in this game yet, so no tutorial step can be active.
    return facts.BoardOpen && facts.MainGrid && !facts.DialogPlaying && !facts.OverlayActive && !facts.ViewShown;
}

// A negative clearSince_ means no wait is running. A board clear from 10.0 on is ready at 12.0.
// Touching and PowerMerge only hold back the answer and leave the start time alone, so a finger
// lifted at 13.0 makes the board ready at once, whereas an opened dialog starts the count afresh.
bool RetirementPlanner::IsReadyToRetire(const QuietFacts& facts, double now) {
    if (!IsMergeGridClear(facts)) {
        clearSince_ = -1;
        return false;
    }
    if (clearSince_ < 0) clearSince_ = now;
    return now - clearSince_ >= QuietSeconds && !facts.Touching && !facts.PowerMerge;
}

RetirementPlanner::Step RetirementPlanner::Next(const QuietFacts& facts, double now, bool cleanupDue) {
    // While this queue has entries the repair pass gets no turn, even when it is due. Next does
    // not remove the entry itself, so without TakeNextPending the same step comes up again after
    // another wait.
    if (!Inventory().PendingRetirements.empty()) {
        if (!IsReadyToRetire(facts, now)) return Step::Wait;
        clearSince_ = -1;
        return Step::RetireNext;
    }
    if (!cleanupDue) {
        // With nothing to do no quiet time is saved up, so work that arrives later still waits the
        // full QuietSeconds.
        clearSince_ = -1;
        return Step::Wait;
    }
    if (!IsReadyToRetire(facts, now)) return Step::Wait;
    clearSince_ = -1;
    return Step::CleanUpNext;
}

// ---- The repair pass -----------------------------------------------------------------------------

bool RetirementPlanner::IsDeprecationCleanupDue(bool autoRepair, bool validated) const {
    const auto& inventory = Inventory();
    // After the review has set its time, the pass stays due until both of its lists are empty.
    const bool work = !inventory.DeprecationCleanupTime || !inventory.PendingDeprecationRetirements.empty() ||
                      !inventory.PendingDeprecationLeftovers.empty();
    return work && autoRepair && validated;
}

bool RetirementPlanner::IsReviewed() const { return Inventory().DeprecationCleanupTime.has_value(); }

// The results are appended without a check for duplicates, so a second call could queue the same
// chains again. IsReviewed tells whether the review has been made.
RetirementPlanner::Review RetirementPlanner::MakeReview(const Board& board, Framework::Data::SaveTime now) {
    const Data::TileConfigData& config = dataLoader_->TileConfig();
    std::vector<Data::TileType> eligible;
    for (const auto& [type, chain] : config.Tiles)
        if (storage_->IsProducerSlotUnlocked(type)) eligible.push_back(type);
    // Chains that unlock earlier are repaired first, with ties broken by type. The comparison
    // reads the top level's Producer unchecked, so it relies on unlocked slots belonging to chains
    // that end in a producer.
    std::stable_sort(eligible.begin(), eligible.end(), [&](Data::TileType a, Data::TileType b) {
        const int ua = config.FindChain(a)->back().Producer->StorageUnlockLevel;
        const int ub = config.FindChain(b)->back().Producer->StorageUnlockLevel;
        return ua != ub ? ua < ub : a < b;
    });
    // Gathers the types with a copy on the board, in storage or in the main reward queue. Bubbled
    // tiles are left out as in PlanRetirement, so a chain found only in bubbles is not queued for
    // a retirement that would have nothing to take.
    std::set<Data::TileType> outside;
    for (const auto& tile : board)
        if (!tile.Bubbled) outside.insert(tile.Type);
    for (const auto& entry : Inventory().Contents) outside.insert(entry.Type);
    auto& grids = gridState_->Data().Grids;
    if (auto grid = grids.find(MergeGridState::InventoryKey); grid != grids.end())
        for (const auto& item : grid->second.RewardQueue) outside.insert(item.Type);
    std::vector<Data::TileType> toRetire, leftovers;
    for (Data::TileType type : eligible) {
        // Copies decide first: an already retired chain with a copy lying about is retired again
        // to clear it. Only a retired chain without copies goes straight to the leftovers.
        if (outside.count(type))
            toRetire.push_back(type);
        else if (storage_->IsRetired(type))
            leftovers.push_back(type);
    }
    auto& inventory = Inventory();
    inventory.PendingDeprecationRetirements.insert(inventory.PendingDeprecationRetirements.end(), toRetire.begin(),
                                                   toRetire.end());
    inventory.PendingDeprecationLeftovers.insert(inventory.PendingDeprecationLeftovers.end(), leftovers.begin(),
                                                 leftovers.end());
    inventory.DeprecationCleanupTime = now;
    // The record received its own copy above, so moving the list out here does not empty the
    // pending one.
    return {toRetire.size(), std::move(leftovers)};
}

std::optional<Data::TileType> RetirementPlanner::TakeNextRepair() {
    auto& pending = Inventory().PendingDeprecationRetirements;
    if (pending.empty()) return std::nullopt;
    const Data::TileType type = pending.front();
    pending.erase(pending.begin());
    return type;
}

std::vector<Data::TileType> RetirementPlanner::TakeRepairLeftovers() {
    auto& inventory = Inventory();
    auto leftovers = std::move(inventory.PendingDeprecationLeftovers);
    // A moved-from vector has no guaranteed content. Clearing it makes sure the leftovers no
    // longer keep the repair pass due.
    inventory.PendingDeprecationLeftovers.clear();
    return leftovers;
}

// ---- Retiring ------------------------------------------------------------------------------------

std::optional<RetirementPlanner::Retirement> RetirementPlanner::PlanRetirement(Data::TileType type,
                                                                               const Board& board) const {
    // Planning changes neither the record nor the board; it only counts the copies and copies
    // their states.
    const auto* chain = dataLoader_->TileConfig().FindChain(type);
    if (!chain || chain->empty()) return std::nullopt;
    Retirement retirement;
    // Levels count from 0, so a chain of five levels has its top at 4.
    retirement.TopLevel = static_cast<int>(chain->size()) - 1;
    for (std::size_t i = 0; i < board.size(); ++i)
        if (board[i].Type == type && !board[i].Bubbled) retirement.Tiles.push_back(i);
    // These pointers lead into Contents and hold only because nothing below adds or removes
    // entries.
    std::vector<const Data::MergeTileData*> stored;
    for (const auto& entry : Inventory().Contents)
        if (entry.Type == type) stored.push_back(&entry);
    retirement.Stored = static_cast<int>(stored.size());
    const auto& grids = gridState_->Data().Grids;
    auto grid = grids.find(MergeGridState::InventoryKey);
    if (grid != grids.end())
        for (const auto& item : grid->second.RewardQueue) retirement.Queued += item.Type == type;
    if (retirement.Total() == 0) return std::nullopt;

    const int top = retirement.TopLevel;
    // Each top-level copy gives one state: the board's first, then storage's, then the queue's.
    // Two top-level tiles, one queued top-level item and three lower tiles make three states, the
    // last one empty because a queued item supplies none.
    for (std::size_t i : retirement.Tiles)
        if (board[i].Level == top) retirement.States.push_back(board[i].State);
    for (const auto* entry : stored)
        if (entry->Level == top) retirement.States.push_back(entry->ProducerState);
    if (grid != grids.end())
        for (const auto& item : grid->second.RewardQueue)
            if (item.Type == type && item.Level == top) retirement.States.emplace_back();
    // If the producer is already retired, stray lower levels leave States empty. The plan is still
    // returned so that the copies can be cleared, and KeepRetired then adds nothing.
    if (retirement.States.empty() && !storage_->IsRetired(type)) retirement.States.emplace_back();
    return retirement;
}

// Adds one entry per state without comparing it to those already there, so a plan applied twice
// would keep its producers twice.
void RetirementPlanner::KeepRetired(Data::TileType type, const Retirement& retirement) {
    auto& inventory = Inventory();
    for (const auto& state : retirement.States) {
        Data::MergeTileData entry;
        entry.Type = type;
        entry.Level = retirement.TopLevel;
        entry.ProducerState = state;
        inventory.DeprecatedProducers.push_back(std::move(entry));
    }
}

// The tiles on the board are left to the caller. Erasing shifts the positions in Contents, so
// clean-up items must be collected after this and not before.
void RetirementPlanner::ClearCopies(Data::TileType type) {
    std::erase_if(Inventory().Contents, [type](const Data::MergeTileData& e) { return e.Type == type; });
    auto& grids = gridState_->Data().Grids;
    if (auto grid = grids.find(MergeGridState::InventoryKey); grid != grids.end())
        std::erase_if(grid->second.RewardQueue, [type](const Data::RewardQueueItem& i) { return i.Type == type; });
}

// ---- Leftovers and prices ------------------------------------------------------------------------

std::set<Data::TileType> RetirementPlanner::GetProducedTypes(const std::vector<Data::TileType>& producers) const {
    const Data::TileConfigData& config = dataLoader_->TileConfig();
    std::set<Data::TileType> types;
    for (Data::TileType producer : producers)
        if (const auto* chain = config.FindChain(producer))
            for (const Data::TileData& level : *chain)
                if (level.Producer) config.GetProducedTypes(level, types);
    return types;
}

RetirementPlanner::CleanupItems RetirementPlanner::GetCleanupItems(const std::set<Data::TileType>& producedTypes,
                                                                   const Board& board) const {
    const Data::TileConfigData& config = dataLoader_->TileConfig();
    CleanupItems items;
    for (std::size_t i = 0; i < board.size(); ++i)
        if (producedTypes.count(board[i].Type) && IsCleanupTile(config, board[i])) {
            items.Tiles.push_back(i);
            items.TileItems.emplace_back(board[i].Type, board[i].Level);
        }
    const auto& contents = Inventory().Contents;
    // Stored comes out in ascending order, which RemoveSoldFromStorage depends on. StoredEntries
    // holds copies, so the items can still be listed and priced after storage has changed.
    for (std::size_t i = 0; i < contents.size(); ++i)
        if (producedTypes.count(contents[i].Type) && IsCleanupEntry(config, contents[i])) {
            items.Stored.push_back(i);
            items.StoredEntries.push_back(contents[i]);
        }
    return items;
}

std::vector<Data::TileType> RetirementPlanner::GetLeftoversToOffer(const std::vector<Data::TileType>& producers,
                                                                   const Board& board) const {
    const Data::TileConfigData& config = dataLoader_->TileConfig();
    // The sellable types are gathered once, then compared with what each producer makes. A type
    // made by two retired producers puts both on offer.
    std::set<Data::TileType> available;
    for (const auto& tile : board)
        if (IsCleanupTile(config, tile)) available.insert(tile.Type);
    for (const auto& entry : Inventory().Contents)
        if (IsCleanupEntry(config, entry)) available.insert(entry.Type);
    std::vector<Data::TileType> offer;
    for (Data::TileType producer : producers) {
        if (!storage_->IsRetired(producer) || Contains(Inventory().CleanupShown, producer)) continue;
        const auto made = GetProducedTypes({producer});
        if (std::any_of(made.begin(), made.end(), [&](Data::TileType t) { return available.count(t) != 0; }))
            offer.push_back(producer);
    }
    return offer;
}

bool RetirementPlanner::ShouldOffer(Data::TileType producer, const CleanupItems& items, bool isAutomatic) const {
    return isAutomatic || (!Contains(Inventory().CleanupShown, producer) && items.Count() > 0);
}

// False means the record is unchanged. The list is searched again for each producer, so one named
// twice in the argument is added once.
bool RetirementPlanner::MarkOffered(const std::vector<Data::TileType>& producers) {
    auto& shown = Inventory().CleanupShown;
    bool appended = false;
    for (Data::TileType p : producers)
        if (!Contains(shown, p)) {
            shown.push_back(p);
            appended = true;
        }
    return appended;
}

// The map sorts by type, then by level: (A,1), (B,0), (A,1) becomes (A,1) twice and (B,0) once,
// given that A sorts before B.
std::vector<std::pair<RetirementPlanner::Item, int>> RetirementPlanner::Groups(const CleanupItems& items) {
    std::map<Item, int> groups;
    for (const auto& item : items.All()) ++groups[item];
    return {groups.begin(), groups.end()};
}

RetirementPricing::ProducerMap RetirementPlanner::GetProducersByItem(const std::vector<Data::TileType>& roots) const {
    return RetirementPricing::GetProducersByItem(dataLoader_->TileConfig(), roots);
}

// The map is built from the given producers alone, so an item that neither they nor the producers
// they make account for is priced 0.
std::vector<int> RetirementPlanner::Prices(const CleanupItems& items,
                                           const std::vector<Data::TileType>& producers) const {
    return RetirementPricing::PriceItems(items.All(), GetProducersByItem(producers));
}

void RetirementPlanner::RemoveSoldFromStorage(const CleanupItems& items) {
    auto& contents = Inventory().Contents;
    // Erases from the back so that the remaining indexes stay right. With Stored {1, 4}, removing
    // 1 first would move entry 4 to position 3, and the second erase would hit its neighbour.
    for (auto it = items.Stored.rbegin(); it != items.Stored.rend(); ++it)
        contents.erase(contents.begin() + static_cast<std::ptrdiff_t>(*it));
}

int RetirementPlanner::Refund(const std::vector<Item>& handedIn) const {
    if (handedIn.empty()) return 0;
    const Data::TileConfigData& config = dataLoader_->TileConfig();
    std::vector<Data::TileType> roots;
    for (const auto& [type, chain] : config.Tiles)
        if (!chain.empty() && config.IsRootProducer(type)) roots.push_back(type);
    int sum = 0;
    // Each price is a difference between rounded running totals, so the sum is the rounded worth
    // of the whole list, not a sum of separately rounded items.
    for (int price : RetirementPricing::PriceItems(handedIn, GetProducersByItem(roots))) sum += price;
    return sum;
}

}  // namespace Pebblefen::Tasks
