/*
 * Keeps the live tiles by cell and the saved record of the shown grid changing together. Placing,
 * moving and swapping go through TrackTile, which registers the tile, rewrites its saved record
 * when asked, then calls AfterChange to recompute fullness, tell the view and rebuild the counts.
 * Removal updates the same two stores itself before AfterChange. Configure makes a grid active,
 * fills the registry through the caller's place function and lets Reconcile settle differences.
 * Clear belongs before Configure when another grid was shown, because Configure does not empty the
 * registry.
 */
#include "board/MergeGridModel.h"

#include <deque>
#include <set>

#include "board/IMergeTile.h"
#include "board/MergeGridCountCache.h"
#include "data/DataLoader.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/core/ICrashReporter.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"

namespace Pebblefen::Board {

MergeGridModel::MergeGridModel(std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
                               std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                               std::shared_ptr<MergeGridCountCache> counts,
                               std::shared_ptr<Data::IDataLoader> dataLoader,
                               std::shared_ptr<Framework::Core::ICrashReporter> crashReporter)
    : gridState_(std::move(gridState)),
      playerState_(std::move(playerState)),
      counts_(std::move(counts)),
      dataLoader_(std::move(dataLoader)),
      crashReporter_(crashReporter) {}

// The listener captures this, so it has to go before the model does; a later save would otherwise
// call into a destroyed object.
MergeGridModel::~MergeGridModel() { SyncProducerStatesOnSave(false); }

void MergeGridModel::SyncProducerStatesOnSave(bool on) {
    // A listener id of 0 stands for not listening, so repeating the current setting does nothing
    // and a second call with true adds no second listener.
    if (on == (savingListener_ != 0)) return;
    if (on) {
        // The producer runtimes change the tiles' states in place; every save takes them along.
        savingListener_ = gridState_->AddOnDataChanged([this](Data::MergeGridState&) { SyncProducerStates(); });
    } else {
        gridState_->RemoveOnDataChanged(savingListener_);
        savingListener_ = 0;
    }
}

// ---- Cells and placement -------------------------------------------------------------------

const Data::MergeGridData* MergeGridModel::SavedGrid() const {
    // Null means that no grid was configured yet or that the active identifier has no saved entry.
    // Methods that can run before Configure test for it; Configure adds the entry first, so its
    // helpers do not.
    if (!active_) return nullptr;
    const auto& grids = gridState_->Data().Grids;
    auto it = grids.find(active_->Identifier);
    return it == grids.end() ? nullptr : &it->second;
}

Data::MergeGridData* MergeGridModel::SavedGrid() {
    return const_cast<Data::MergeGridData*>(std::as_const(*this).SavedGrid());
}

bool MergeGridModel::HasTileInState(const Data::GridPos& pos) const {
    const auto* saved = SavedGrid();
    return saved && saved->ContainsKey(pos);
}

// Loading depends on needing both: a record about to be placed is in the saved grid but not yet in
// the registry, so its own cell still counts as free and the tile can return to it.
bool MergeGridModel::HasTile(Cell cell) const { return tiles_.count(cell) != 0 && HasTileInState(KeyOf(cell)); }

std::optional<Cell> MergeGridModel::GetEmptyGridLocation(Cell start, bool onlyAdjacent) const {
    auto free = [this](Cell c) { return Contains(c) && !HasTile(c); };
    if (free(start)) return start;
    std::deque<Cell> queue{start};
    std::set<Cell, ReadingOrder> queued{start};
    // The first free cell met is the answer, so the order of NeighbourOffsets decides between
    // equally near ones. A cell is marked when it is queued, so it enters the queue once at most
    // and the search ends on a full board. Cells off the board are not queued, so the search does
    // not cross gaps in the shape.
    while (!queue.empty()) {
        const Cell at = queue.front();
        queue.pop_front();
        for (const Cell& offset : NeighbourOffsets) {
            const Cell next = at + offset;
            if (!Contains(next)) continue;
            if (!HasTile(next)) return next;
            if (!onlyAdjacent && queued.insert(next).second) queue.push_back(next);
        }
        if (onlyAdjacent) break;
    }
    return std::nullopt;
}

std::optional<Cell> MergeGridModel::NearestFreeCell(Cell near) const {
    return GetEmptyGridLocation(Contains(near) ? near : shape_.Middle(), false);
}

// ---- Recording -----------------------------------------------------------------------------

Data::MergeTileData MergeGridModel::RecordOf(IMergeTile& tile) const {
    Data::MergeTileData record;
    record.Type = tile.Type();
    record.Level = tile.Level();
    // Without a view the tag keeps its default, and a record rewritten then loses the tag saved
    // before.
    if (view_) record.Tag = view_->TagOf(tile);
    record.IsTrapped = tile.IsTrapped();
    record.IsBoxed = tile.IsBoxed();
    record.IsPermanent = tile.IsPermanent();
    // The state is copied, so later changes in the tile reach the record only through
    // SyncProducerStates or a new recording.
    if (auto* state = tile.ProducerState()) record.ProducerState = *state;
    record.ActivatedBuffId = tile.ActivatedBuffId();
    record.BubbleSpawnTime = tile.BubbleSpawnTime();
    record.Hitpoints = tile.Hitpoints();
    record.MaxHitpoints = tile.MaxHitpoints();
    record.SocialAvatarBackgroundId = tile.SocialAvatarBackgroundId();
    record.SocialAvatarId = tile.SocialAvatarId();
    return record;
}

void MergeGridModel::TrackTile(Cell cell, const TilePtr& tile, bool recordState) {
    // A taken entry is left alone even when it holds another tile, so a caller putting a tile on a
    // taken cell must clear it first, as SwapTiles does. Tracking a tile again on its own cell
    // sends no second TileRegistered.
    if (!tiles_.count(cell)) {
        tiles_[cell] = tile;
        tile->SetGridPosition(cell);
        if (view_) view_->TileRegistered(cell, *tile);
    }
    if (recordState) {
        if (auto* saved = SavedGrid()) {
            saved->Remove(KeyOf(cell));
            saved->Add(KeyOf(cell), RecordOf(*tile));
        }
        RequestBoardSave(1);
        playerState_->RequestSave(1);
    }
    // Runs after both stores are written, because the fullness search takes a cell as occupied
    // only when both hold it.
    AfterChange();
    if (view_) view_->TileRecorded(tile);
}

void MergeGridModel::PlaceTile(Cell cell, const TilePtr& tile, bool recordState) {
    TrackTile(cell, tile, recordState);
    // A new producer or quest item is written at once. One shown from the saved record is already
    // in it: showing the board writes the record once, when it is all shown (Configure), not
    // once more per producer.
    if (recordState && (tile->ProducerState() || tile->Type() == Data::TileType::QuestItems)) ForceBoardSave();
}

void MergeGridModel::AfterChange() {
    isFull_ = !GetEmptyGridLocation(shape_.Middle(), false).has_value();
    if (view_) view_->GridChanged(isFull_);
    RefreshCounts();
}

void MergeGridModel::RefreshCounts() {
    if (counts_) counts_->Refresh(tiles_);
}

std::string MergeGridModel::DebugPicture() const {
    std::string picture = "Grid state:\nIsFull: " + std::string(isFull_ ? "True" : "False") + "\n";
    // The ranges are fixed: 9 rows by 7 columns, 63 cells. Tiles outside them are not drawn, and
    // an empty cell leaves just its tab.
    for (int y = 5; y >= -3; --y) {
        for (int x = -5; x <= 1; ++x) {
            picture += "\t";
            auto it = tiles_.find({x, y});
            if (it != tiles_.end()) picture += Data::ToString(it->second->Type()).substr(0, 1);
        }
        picture += "\n";
    }
    return picture;
}

void MergeGridModel::CrashLog(const std::string& line) const {
    if (crashReporter_) crashReporter_->Log(line);
}

// ---- Moves, swaps and removals -------------------------------------------------------------

MergeGridModel::MoveResult MergeGridModel::UpdateTile(Cell from, Cell to, const TilePtr& tile, bool targetEmpty) {
    if (from == to) Engine::Log::Error("Updating tile to the same position");
    Data::MergeGridData* saved = SavedGrid();
    // Tested before anything changes, so a refused move leaves the registry, the saved grid and
    // the view as they were.
    if (targetEmpty && saved && saved->ContainsKey(KeyOf(to))) {
        Data::MergeTileData lost = saved->Get(KeyOf(to));
        CrashLog("Detected tile clobber");
        Engine::Log::Error("Detected tile clobber " + ToString(lost.Type) + " " + std::to_string(lost.Level));
        return {.Moved = false, .Clobbered = std::move(lost)};
    }
    tiles_.erase(from);
    if (!saved || !saved->Remove(KeyOf(from)))
        Engine::Log::Warning("Merge grid had no saved tile at " + CellText(from) +
                             " to move; the tile was tracked somewhere the save did not know about");
    // A tile may sit under one cell only. Other entries still holding it are dropped with their
    // saved records, or it would be counted twice and saved at two cells.
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        if (it->second != tile) {
            ++it;
            continue;
        }
        Engine::Log::Warning("Clearing stale merge grid entry for tile dragged from " + CellText(from) +
                             ", still tracked at " + CellText(it->first));
        if (saved) saved->Remove(KeyOf(it->first));
        it = tiles_.erase(it);
    }
    TrackTile(to, tile, true);
    if (view_) view_->TileMoved(tile);
    return {};
}

MergeGridModel::SwapResult MergeGridModel::SwapTiles(Cell from, Cell to, const TilePtr& moved,
                                                     const TilePtr& occupant) {
    // Searched while the moved tile still holds its cell: on a full board the two change places.
    const Cell destination = GetEmptyGridLocation(to, false).value_or(from);
    // The occupant goes first, since TrackTile inside UpdateTile would keep its registry entry. It
    // is tracked again last, because its destination may be the cell the moved tile has just left:
    // on a full board, a swap from (0, 0) to (0, 1) gives the destination (0, 0).
    RemoveTile(to, false);
    UpdateTile(from, to, moved, false);
    TrackTile(destination, occupant, true);
    return {occupant, destination};
}

MergeGridModel::TilePtr MergeGridModel::RemoveTile(Cell cell, bool announce) {
    auto it = tiles_.find(cell);
    if (it == tiles_.end()) {
        Engine::Log::Error("Failed to remove tile from grid");
        return nullptr;
    }
    // This pointer keeps the tile alive for the view and the caller once its registry entry is
    // gone.
    TilePtr tile = it->second;
    tiles_.erase(it);
    if (auto* saved = SavedGrid()) saved->Remove(KeyOf(cell));
    RequestBoardSave(1);
    AfterChange();
    if (view_) view_->TileRemoved(tile, announce);
    return tile;
}

// The full flag and the counts are not recomputed here; they catch up at the next AfterChange.
bool MergeGridModel::Forget(const TilePtr& tile) {
    for (auto it = tiles_.begin(); it != tiles_.end(); ++it)
        if (it->second == tile) {
            tiles_.erase(it);
            return true;
        }
    return false;
}

void MergeGridModel::UpdateTileMaxLevel(IMergeTile& tile) {
    if (tile.IsBoxed() || tile.IsBubbled()) return;
    auto& levels = playerState_->Data().MaxTileTypeLevel;
    auto it = levels.find(tile.Type());
    // The stored level only rises: with 4 stored, a tile of level 4 or lower changes nothing and
    // one of level 5 is written.
    if (it != levels.end() && it->second >= tile.Level()) return;
    levels[tile.Type()] = tile.Level();
    if (view_) view_->MaxLevelRaised(tile.Type(), tile.Level());
}

void MergeGridModel::RequestBoardSave(int seconds) { gridState_->RequestSave(seconds); }

void MergeGridModel::ForceBoardSave() { gridState_->ForceSave(); }

void MergeGridModel::ForcePlayerSave() { playerState_->ForceSave(); }

void MergeGridModel::SyncProducerStates() {
    Data::MergeGridData* saved = SavedGrid();
    if (!saved) return;
    for (const auto& [cell, tile] : tiles_) {
        const auto* state = tile->ProducerState();
        if (!state) continue;
        // A tile without a saved record is skipped, not added; Reconcile is what adds missing
        // records.
        if (auto* record = saved->MergeGrid.Find(KeyOf(cell))) record->ProducerState = *state;
    }
}

void MergeGridModel::CapEnergyBoostLevel(int unlockLevel2) {
    auto& player = playerState_->Data();
    // With an unlock level of 20, XpLevel 19 gives a cap of 2 and 18 a cap of 1. The boost is only
    // ever lowered, and the save is forced only when it was.
    const int cap = player.XpLevel >= unlockLevel2 - 1 ? 2 : 1;
    if (player.EnergyBoostLevel <= cap) return;
    player.EnergyBoostLevel = cap;
    playerState_->ForceSave();
}

// ---- Switching grids -----------------------------------------------------------------------

std::vector<MergeGridModel::TilePtr> MergeGridModel::Clear() {
    std::vector<TilePtr> live;
    live.reserve(tiles_.size());
    for (const auto& [cell, tile] : tiles_) live.push_back(tile);
    // AfterChange is not called, so IsFull and the counts describe the old tiles until Configure
    // recomputes them.
    tiles_.clear();
    return live;
}

bool MergeGridModel::IsExhaustedProducer(const Data::MergeTileData& data) const {
    if (!dataLoader_ || !data.ProducerState || data.ProducerState->Supply != 0) return false;
    const auto* chain = dataLoader_->TileConfig().FindChain(data.Type);
    // The level is the index into the chain, so 5 definitions accept levels 0 to 4. A record with
    // no chain or a level outside it counts as not exhausted and is loaded, not dropped.
    if (!chain || data.Level < 0 || data.Level >= static_cast<int>(chain->size())) return false;
    const auto& producer = (*chain)[static_cast<std::size_t>(data.Level)].Producer;
    return producer && !producer->IsRechargable;
}

void MergeGridModel::Configure(const Data::MergeGridConfig& config, bool alwaysSeed, const PlaceRecord& place) {
    // Set before anything else, because SavedGrid finds the record through the active identifier.
    // Tiles still registered from another grid would be written into this one by Reconcile.
    active_ = config;
    auto& grids = gridState_->Data().Grids;
    if (!grids.count(config.Identifier)) grids.emplace(config.Identifier, Data::MergeGridData{});
    if (SavedGrid()->ShouldSeedGrid || alwaysSeed)
        Seed(config, place);
    else
        Load(place);
    Reconcile();
    // Switching to a grid with no tiles still describes the grid shown now.
    AfterChange();
    SavedGrid()->IsShrinePuzzle = config.IsShrine;
    ForceBoardSave();
}

void MergeGridModel::Seed(const Data::MergeGridConfig& config, const PlaceRecord& place) {
    for (const Data::GridEntry& entry : config.GridList()) {
        Data::MergeTileData record;
        record.Type = entry.Type;
        record.Level = entry.Level;
        record.IsTrapped = entry.IsTrapped;
        record.IsBoxed = entry.IsBoxed;
        record.IsPermanent = entry.IsPermanent;
        record.Hitpoints = entry.Hitpoints;
        record.MaxHitpoints = entry.Hitpoints;
        place(record, {entry.Position.x, entry.Position.y}, true);
    }
    // Cleared only after the whole layout is placed, so a board marked for seeding and saved
    // part-way still asks to be seeded.
    SavedGrid()->ShouldSeedGrid = false;
    ForceBoardSave();
}

void MergeGridModel::Load(const PlaceRecord& place) {
    std::vector<Data::GridPos> exhausted;
    for (const auto& [pos, record] : SavedGrid()->KeysAndValues()) {
        if (IsExhaustedProducer(record)) {
            exhausted.push_back(pos);
            continue;
        }
        place(record, CellOf(pos), false);
    }
    // The skipped producers have no registry entry, so their cells count as free while the others
    // are placed. Should a tile land on one, Reconcile writes its record after this removal.
    for (const Data::GridPos& pos : exhausted) {
        SavedGrid()->Remove(pos);
        Engine::Log::Warning("Removing exhausted producer left in the saved grid at " + pos.ToString());
    }
}

void MergeGridModel::Reconcile() {
    Data::MergeGridData* saved = SavedGrid();
    int repaired = 0;
    for (const auto& [pos, record] : saved->KeysAndValues()) {
        // A key with the right x and y but a z other than 0 is an orphan too. A tile saved at (0,
        // 0) but placed on a free (1, 0) counts as two repairs: the old entry is dropped here and
        // the new one recorded below.
        if (tiles_.count(CellOf(pos)) && pos.z == 0) continue;
        Engine::Log::Warning("Merge grid save has no tile at " + pos.ToString() + " (" + ToString(record.Type) + " L" +
                             std::to_string(record.Level) + "); dropping the orphaned entry");
        saved->Remove(pos);
        ++repaired;
    }
    // A copy is walked because TrackTile calls the view, which could change the registry during
    // the loop.
    const TileMap snapshot = tiles_;
    for (const auto& [cell, tile] : snapshot) {
        if (saved->ContainsKey(KeyOf(cell))) continue;
        Engine::Log::Warning("Merge grid tile " + ToString(tile->Type()) + " L" + std::to_string(tile->Level()) +
                             " at " + CellText(cell) + " was missing from the save; recording it");
        TrackTile(cell, tile, true);
        ++repaired;
    }
    if (repaired == 0) return;
    CrashLog("Repaired " + std::to_string(repaired) + " merge grid state mismatches");
    ForceBoardSave();
}

}  // namespace Pebblefen::Board
