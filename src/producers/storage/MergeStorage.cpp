/*
 * Edits two vectors inside the board's save record and answers queries by scanning them, so there
 * is no second copy to keep in step. Add and the Remove and Delete methods save by themselves,
 * while TakeAt and TakeProducer change memory only and leave the save, and then CommitTake, to the
 * caller. Signals come from Add, RecordRetirement and CommitTake; plain removals and deletions
 * send none. The producer queries look at the item slots alone, which is why a retired producer
 * contributes nothing.
 */
#include "producers/storage/MergeStorage.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/DataLoader.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "producers/ProducerRules.h"
#include "producers/storage/ProducerChains.h"

namespace Pebblefen::Producers {

using Data::MergeInventoryState;

namespace {
bool Matches(const Data::MergeTileData& entry, Data::TileType type, int level) {
    return entry.Type == type && entry.Level == level;
}

void CheckIndex(const std::vector<Data::MergeTileData>& contents, int index) {
    // The size is cast to int so that a negative index is compared as signed. With three items, 0
    // to 2 pass while -1 and 3 throw.
    if (index < 0 || index >= static_cast<int>(contents.size()))
        throw std::out_of_range("No stored item at slot " + std::to_string(index) + " of " +
                                std::to_string(contents.size()));
}
}  // namespace

MergeStorage::MergeStorage(std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState,
                           std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                           std::shared_ptr<Data::IDataLoader> dataLoader, std::shared_ptr<Di::SignalBus> signals)
    : mergeGridState_(std::move(mergeGridState)),
      playerState_(std::move(playerState)),
      dataLoader_(std::move(dataLoader)),
      signals_(std::move(signals)) {}

// Hands out a mutable reference even though the method is const, so the compiler won't stop a
// const query from editing the record through it.
MergeInventoryState& MergeStorage::Storage() const { return mergeGridState_->Data().MergeInventoryState; }
int MergeStorage::XpLevel() const { return playerState_->Data().XpLevel; }
void MergeStorage::Save() { mergeGridState_->ForceSave(); }

const Data::TileData* MergeStorage::Definition(const Data::MergeTileData& entry) const {
    const Data::TileConfigData& config = dataLoader_->TileConfig();
    return config.HasLevel(entry.Type, entry.Level) ? &config.GetTileData(entry.Type, entry.Level) : nullptr;
}

int MergeStorage::Count(Data::TileType type, int level) const {
    const auto& contents = Storage().Contents;
    return static_cast<int>(std::count_if(contents.begin(), contents.end(),
                                          [&](const Data::MergeTileData& e) { return Matches(e, type, level); }));
}

const Data::MergeTileData& MergeStorage::Get(int index) const {
    const auto& contents = Storage().Contents;
    CheckIndex(contents, index);
    return contents[static_cast<std::size_t>(index)];
}

bool MergeStorage::Add(Data::TileType type, int level, std::optional<Data::ProducerState> producerState,
                       bool isAutomatic) {
    Data::MergeTileData entry;
    entry.Type = type;
    entry.Level = level;
    entry.ProducerState = std::move(producerState);
    // Decided once, before anything is stored, so the compartment written, the signal and the
    // return value agree.
    const bool retired = WouldRetire(type, level);
    (retired ? Storage().DeprecatedProducers : Storage().Contents).push_back(std::move(entry));
    // Saving comes before the signal, so listeners that read storage find the item already there
    // and written.
    Save();
    signals_->Fire(ItemStoredSignal{type, level, retired, isAutomatic});
    return retired;
}

void MergeStorage::RecordRetirement(Data::TileType type, int topLevel) {
    signals_->Fire(ItemStoredSignal{type, topLevel, true, true});
}

void MergeStorage::CommitTake(const Data::MergeTileData& taken, bool fromProducerSlot) {
    signals_->Fire(ItemTakenSignal{taken.Type, taken.Level, fromProducerSlot});
}

bool MergeStorage::IsProducerSlotUnlocked(Data::TileType type) const {
    const Data::TileConfigData& config = dataLoader_->TileConfig();
    // This check must stay first: the next line dereferences the chain, its last level and that
    // level's producer data without testing them.
    if (!config.IsRootProducer(type)) return false;
    // The saved level is one below the shown one, so an unlock level of 10 is reached at XpLevel
    // 9.
    return XpLevel() + 1 >= config.FindChain(type)->back().Producer->StorageUnlockLevel;
}

bool MergeStorage::WouldRetire(Data::TileType type, int level) const {
    const auto* chain = dataLoader_->TileConfig().FindChain(type);
    // The level is compared with the last entry's own Level, not with the chain's length. In a
    // chain ending at level 8, a level 7 tile goes to the item slots, and a level 8 tile retires
    // once the producer slot is open.
    return chain && !chain->empty() && level == chain->back().Level && IsProducerSlotUnlocked(type);
}

bool MergeStorage::IsRetired(Data::TileType type) const {
    const auto& retired = Storage().DeprecatedProducers;
    return std::any_of(retired.begin(), retired.end(), [&](const Data::MergeTileData& e) { return e.Type == type; });
}

std::optional<Data::MergeTileData> MergeStorage::TakeProducer(Data::TileType type) {
    auto& retired = Storage().DeprecatedProducers;
    auto it =
        std::find_if(retired.begin(), retired.end(), [&](const Data::MergeTileData& e) { return e.Type == type; });
    if (it == retired.end()) return std::nullopt;
    // Moved out before the erase, which destroys the element and invalidates the iterator.
    Data::MergeTileData taken = std::move(*it);
    retired.erase(it);
    return taken;
}

std::optional<Data::MergeTileData> MergeStorage::RemoveProducer(Data::TileType type) {
    auto taken = TakeProducer(type);
    if (taken) Save();
    return taken;
}

Data::MergeTileData MergeStorage::TakeAt(int index) {
    auto& contents = Storage().Contents;
    CheckIndex(contents, index);
    Data::MergeTileData taken = std::move(contents[static_cast<std::size_t>(index)]);
    contents.erase(contents.begin() + index);
    return taken;
}

void MergeStorage::RemoveAt(int index) {
    // The returned item is dropped together with its producer state. A bad index throws here, so
    // nothing is saved.
    TakeAt(index);
    Save();
}

int MergeStorage::Remove(Data::TileType type, int level, int quantity) {
    auto& contents = Storage().Contents;
    int removed = 0;
    // Each pass searches again from the front, because erase invalidates the iterator and the
    // oldest match has to go first. Asking for 3 when two match removes both and returns 2; a
    // quantity of zero or less removes nothing.
    for (int i = 0; i < quantity; ++i) {
        auto it = std::find_if(contents.begin(), contents.end(),
                               [&](const Data::MergeTileData& e) { return Matches(e, type, level); });
        if (it == contents.end()) break;
        contents.erase(it);
        ++removed;
    }
    // Runs even when nothing matched, unlike RemoveProducer, which writes only after a real
    // removal.
    Save();
    return removed;
}

void MergeStorage::DeleteAll(Data::TileType type) {
    std::erase_if(Storage().Contents, [&](const Data::MergeTileData& e) { return e.Type == type; });
    Save();
}

void MergeStorage::DeleteAll(const std::vector<Data::TileType>& types) {
    // Writes the record once per listed type, so three types cost three saves and an empty list
    // costs none.
    for (Data::TileType type : types) DeleteAll(type);
}

MergeStorage::ProducerLevels MergeStorage::GetProducers(Data::TileType producedTile, int) const {
    ProducerLevels producers;
    std::set<Data::TileType> followed;
    // Only the entry's type is passed on, so its stored level and the player's level play no part
    // here, unlike in the queries below. Both sets carry over from entry to entry, which gathers
    // one result for the whole storage.
    for (const Data::MergeTileData& entry : Storage().Contents)
        ProducerChains::CollectProducersOf(dataLoader_->TileConfig(), entry.Type, producers, producedTile, followed);
    return producers;
}

std::set<Data::TileType> MergeStorage::AvailableResources() const {
    std::set<Data::TileType> resources;
    std::set<Data::TileType> deprecated;
    const int xpLevel = XpLevel();
    for (const Data::MergeTileData& entry : Storage().Contents) {
        const Data::TileData* tile = Definition(entry);
        // Passes over ordinary items as well as entries whose type or level the configuration no
        // longer defines.
        if (!tile || !tile->Producer) continue;
        if (ProducerRules::IsDeprecated(*tile->Producer, xpLevel)) {
            // Kept in a set so that a type is logged once per call, however many copies or levels
            // of it are stored.
            deprecated.insert(entry.Type);
            continue;
        }
        dataLoader_->TileConfig().GetProducedTypes(*tile, resources);
    }
    for (Data::TileType type : deprecated) Engine::Log::Info("Stored deprecated producer: " + ToString(type));
    return resources;
}

// The skip rule is called with the level's producer data and the raw XpLevel. The resulting
// pointers lead into the tile configuration and not into the stored entries, so later changes to
// storage don't affect them.
template <class Skip>
MergeStorage::ProducerMap MergeStorage::BestProducers(Skip skip) const {
    ProducerMap best;
    const int xpLevel = XpLevel();
    for (const Data::MergeTileData& entry : Storage().Contents) {
        const Data::TileData* tile = Definition(entry);
        if (!tile || !tile->Producer || skip(*tile->Producer, xpLevel)) continue;
        auto [it, added] = best.try_emplace(entry.Type, tile);
        // For one type stored at levels 2, 5 and 4, the entry rises from 2 to 5 and stays there.
        if (!added && it->second->Level < tile->Level) it->second = tile;
    }
    return best;
}

MergeStorage::ProducerMap MergeStorage::AvailableProducers() const {
    return BestProducers(&ProducerRules::IsDeprecated);
}

MergeStorage::ProducerMap MergeStorage::NonStorageLockedProducers() const {
    return BestProducers(&ProducerRules::IsStorageLocked);
}

}  // namespace Pebblefen::Producers
