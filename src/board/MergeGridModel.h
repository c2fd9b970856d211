#pragma once
// The board's model: the live registry of tiles by cell and the saved record of the grid shown,
// kept in step; where a new tile goes (the nearest free cell, breadth-first over the eight
// neighbours); recording, moving, swapping and removing tiles; the questions about the tiles;
// what the board writes of the player's record (the highest level of each kind, the energy
// boost's cap). No scene object: the board's view (`MergeGrid`) makes and shows the tiles, and
// hears of every change through `IView` at the moment it is made, in the order it is made.
//
// A cell is occupied only when both the registry and the saved grid hold it; free when it is on
// the board and not occupied.
//
// Saving: recording a tile requests the board and player records one second later; a new
// producer or quest item forces the board record at once; a removal requests the board record;
// showing a grid, seeding it and a repairing reconcile force it.
//
//   MergeGridModel model(gridState, playerState, counts, dataLoader, crashReporter);
//   model.SetShape(BoardShape::Rectangle({-5, -3}, {1, 5}, {-2, 1}));
//   model.Attach(&view);
//   model.Configure(config, false, place);        // seeds or loads through the view's `place`
//   model.UpdateTile({0, 0}, {0, 1}, tile, true); // a drag onto a free cell
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardCells.h"
#include "board/BoardShape.h"
#include "data/MergeGridConfig.h"
#include "data/MergeGridData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Core {
class ICrashReporter;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class IDataLoader;
class PlayerState;
class MergeGridState;
struct ProducerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Board {

class IMergeTile;
class MergeGridCountCache;

class MergeGridModel {
public:
    using TilePtr = std::shared_ptr<IMergeTile>;

    // What the board's view hears of its model and the one thing only it knows of a tile. Each
    // call comes when the change is made, the model's state already changed.
    class IView {
    public:
        virtual ~IView() = default;
        // A tile took a cell of the registry that had none (the tile's own cell is set).
        virtual void TileRegistered(Cell cell, IMergeTile& tile) = 0;
        // After every recording and removal, and when a grid is shown: the full state just
        // computed (the counts are refreshed right after).
        virtual void GridChanged(bool isFull) = 0;
        // A tile was recorded at a cell.
        virtual void TileRecorded(const TilePtr& tile) = 0;
        // A tile left the registry; `announce` for a removal the rest of the game hears of.
        virtual void TileRemoved(const TilePtr& tile, bool announce) = 0;
        // A tile moved to another cell (after its recording there).
        virtual void TileMoved(const TilePtr& tile) = 0;
        // A kind reached a new highest level.
        virtual void MaxLevelRaised(Data::TileType type, int level) = 0;
        // The engine tag the tile's saved record keeps.
        virtual std::string TagOf(IMergeTile& tile) = 0;
    };

    // The view's part in showing a grid: a tile of the record on the free cell nearest `cell`,
    // its saved record rewritten (seeding) or kept as it is (loading).
    using PlaceRecord = std::function<void(const Data::MergeTileData& record, Cell cell, bool recordState)>;

    // The saved tile that refused a move, when the saved grid still held one at the target.
    struct MoveResult {
        bool Moved = true;
        std::optional<Data::MergeTileData> Clobbered;
    };
    // Where a swap put the tile that was on the target.
    struct SwapResult {
        TilePtr Occupant;
        Cell Destination;
    };

    using Deps =
        Di::Deps<Framework::Data::ISaveManager<Data::MergeGridState>, Framework::Data::ISaveManager<Data::PlayerState>,
                 MergeGridCountCache, Data::IDataLoader, Framework::Core::ICrashReporter>;
    // The counts, the data loader and the crash reporter may be absent (no counts kept, no
    // producer found exhausted, nothing reported).
    MergeGridModel(std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                   std::shared_ptr<MergeGridCountCache> counts, std::shared_ptr<Data::IDataLoader> dataLoader,
                   std::shared_ptr<Framework::Core::ICrashReporter> crashReporter);
    ~MergeGridModel();
    MergeGridModel(const MergeGridModel&) = delete;
    MergeGridModel& operator=(const MergeGridModel&) = delete;

    // The view hears the changes from now on (none: nobody hears them); Detach(view) ends that
    // when the view is the one attached.
    void Attach(IView* view) { view_ = view; }
    void Detach(const IView* view) {
        if (view_ == view) view_ = nullptr;
    }
    // While on, every save of the board record takes the producer tiles' states along.
    void SyncProducerStatesOnSave(bool on);

    // ---- Cells and placement ----
    void SetShape(BoardShape shape) { shape_ = std::move(shape); }
    const BoardShape& Shape() const { return shape_; }
    bool Contains(Cell cell) const { return shape_.Contains(cell); }
    bool HasTile(Cell cell) const;
    bool HasTileInState(const Data::GridPos& pos) const;
    // The placement search: the start when it is free, else breadth-first over the board in the
    // fixed neighbour order (only the start's neighbours with `onlyAdjacent`).
    std::optional<Cell> GetEmptyGridLocation(Cell start, bool onlyAdjacent) const;
    // Where a new tile near a cell goes: the search from the cell when it is on the board, from
    // the middle when it is not.
    std::optional<Cell> NearestFreeCell(Cell near) const;
    // The last computed full state: no free cell from the middle.
    bool IsFull() const { return isFull_; }

    // ---- The grid shown ----
    const Data::MergeGridConfig* ActiveGridConfig() const { return active_ ? &*active_ : nullptr; }
    bool IsShowing(const std::string& identifier) const { return active_ && active_->Identifier == identifier; }
    // The saved grid shown (null before the first Configure).
    Data::MergeGridData* SavedGrid();
    const Data::MergeGridData* SavedGrid() const;
    // Empties the registry and answers what it held, in reading order; the saved grid stays.
    std::vector<TilePtr> Clear();
    // Shows that grid: a grid new to the record is made; one that asks for it (or every grid with
    // `alwaysSeed`) is seeded from the config's layout, any other loaded from its saved tiles
    // (a producer saved exhausted is dropped); then the registry and the saved grid are
    // reconciled, the registry winning, and the board record is forced.
    void Configure(const Data::MergeGridConfig& config, bool alwaysSeed, const PlaceRecord& place);

    // ---- Recording, moves, swaps and removals ----
    // Registers the tile at the cell (an existing entry stays) and, with `recordState`,
    // rewrites its saved record.
    void TrackTile(Cell cell, const TilePtr& tile, bool recordState);
    // A new tile on its cell: tracked; a producer or a quest item forces the board record.
    void PlaceTile(Cell cell, const TilePtr& tile, bool recordState);
    // Moves a tile between cells. With `targetEmpty`, a saved tile still at the target refuses
    // the move: it is answered (the view makes it again) and the moved tile stays where it was.
    MoveResult UpdateTile(Cell from, Cell to, const TilePtr& tile, bool targetEmpty);
    // A tile dropped on another's cell: the occupant leaves for the free cell nearest the
    // target (the moved tile's own cell when none is free), the moved tile takes the target.
    SwapResult SwapTiles(Cell from, Cell to, const TilePtr& moved, const TilePtr& occupant);
    // Takes the tile at the cell out of the registry and the saved grid; none (and an error
    // logged) when the cell holds no tile.
    TilePtr RemoveTile(Cell cell, bool announce);
    // Takes the first registry entry holding the tile out, the saved grid untouched and nothing
    // announced; false when no entry held it.
    bool Forget(const TilePtr& tile);
    // Stores the tile's level as its kind's highest when it is (boxed and bubbled tiles do not
    // count); the player record is saved by the recording that follows.
    void UpdateTileMaxLevel(IMergeTile& tile);
    // Writes every producer tile's state into its saved record.
    void SyncProducerStates();
    void RequestBoardSave(int seconds);
    void ForceBoardSave();
    void ForcePlayerSave();
    // The player's energy boost level capped: 2 from one level below `unlockLevel2`, else 1.
    void CapEnergyBoostLevel(int unlockLevel2);
    // "Grid state:\nIsFull: True\n" and a line per row from the top, a tab and the kind's first
    // letter per cell.
    std::string DebugPicture() const;

    // ---- Queries ----
    const TileMap& Tiles() const { return tiles_; }
    // The tile registered at the cell; null for an empty cell.
    TilePtr GetTile(Cell cell) const;
    // The tile there has exactly that kind and level and passes the producer match (no state
    // given: it has none; a state given: it has one with the same unlock status).
    bool IsMatch(Cell cell, Data::TileType type, int level, const Data::ProducerState* producerState) const;
    // The registered neighbours on the board, in the neighbour order.
    TileMap GetAdjacentTiles(Cell cell) const;
    TileMap FindAnyMatching(const std::function<bool(IMergeTile&)>& predicate) const;
    // The group connected to the start through tiles passing the predicate.
    TileMap FindAdjacentMatching(Cell start, const std::function<bool(IMergeTile&)>& predicate) const;
    // Breadth-first from a cell over registered neighbours: `step` answers the cell to go on
    // from, or nothing.
    void FloodFrom(Cell start, const std::function<std::optional<Cell>(Cell, const TilePtr&)>& step) const;
    void GetMatchingTiles(std::vector<TilePtr>& result, const std::function<bool(IMergeTile&)>& predicate) const;
    // Tiles of that kind and level passing the producer match, neither boxed nor bubbled.
    void GetAllByType(std::vector<TilePtr>& result, Data::TileType type, int level,
                      const Data::ProducerState* producerState) const;
    // Rebuilds the counts by kind and level from the registry (done after every change).
    void RefreshCounts();
    int GetAvailableCount(Data::TileType type, int level) const;
    int GetAvailableCountForMerging(Data::TileType type, int level) const;
    // The registry cell of the slimed tile (1 hit point or more) nearest the cell, by the
    // tiles' own cells.
    std::optional<Cell> FindSlimedTile(Cell near) const;

private:
    Data::MergeTileData RecordOf(IMergeTile& tile) const;
    void AfterChange();
    void Seed(const Data::MergeGridConfig& config, const PlaceRecord& place);
    void Load(const PlaceRecord& place);
    void Reconcile();
    bool IsExhaustedProducer(const Data::MergeTileData& data) const;
    void CrashLog(const std::string& line) const;

    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<MergeGridCountCache> counts_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Framework::Core::ICrashReporter> crashReporter_;
    IView* view_ = nullptr;
    std::uint64_t savingListener_ = 0;

    BoardShape shape_;
    TileMap tiles_;
    std::optional<Data::MergeGridConfig> active_;
    bool isFull_ = false;
};

}  // namespace Pebblefen::Board
