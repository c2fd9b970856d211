#pragma once
// The board as the scene shows it: the MergeGrid component over the board's model
// (MergeGridModel: the registry of tiles by cell kept in step with the saved grid, placement,
// moves, swaps, removals and queries). The component makes the tiles (pooled SingleMergeTile
// objects), puts them on their cells' centres and tweens them there, turns world positions into
// cells, draws the cell backgrounds, selects and deselects, holds the pointer lock, checks the
// tiles' marks and fires the board's signals as the model reports its changes.
//
// Cells are read from the scene when the board starts and whenever it shows a grid: a cell is
// on the board when its centre lies in the GridBoundary's bounds (7 columns x 9 rows, x -5..1,
// y -3..5); the GridMiddle object's cell starts the searches that have no start of their own.
//
// New tiles: PlaceNewTile puts one on the free cell nearest a position (the middle when the
// position is off the board), FlyNewTile does the same flying in from the position,
// FlyNewTileOnto puts one on a cell the caller chose, RestoreTile makes a tile the saved grid
// holds again. Each records the tile; none fires anything when no cell is free.
//
// Saving: as the model saves (MergeGridModel.h); disabling the board (unless quitting) forces
// the board record. A change that pays and gives at once (a producer's tap, a power merge) opens
// a commit (BeginCommit) and forces both records inside it: the board and the player record are
// then written as one, old or new together whatever moment a crash hits.
//
// Integrity: once a second the registry is walked; a registered tile that went back to its pool
// is a phantom, which ends the game with the panic message (a fault of the code, never of the
// player: every removal path takes the tile out of the registry first).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardCells.h"
#include "board/BoardSignals.h"
#include "board/MergeGridModel.h"
#include "data/MergeGridConfig.h"
#include "data/MergeGridData.h"
#include "data/TaskRequirement.h"
#include "framework/data/ISaveCommits.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/MemoryPool.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "rewards/IRewardBoard.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class GridBoundary;
class TileGrid;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Board {

class IBoardSettings;
class IMergeTile;
class ITaskCardNeeds;
class SingleMergeTile;

class MergeGrid : public Engine::Component,
                  public Di::IInitializable,
                  public Di::IDisposable,
                  public Rewards::IRewardBoard,
                  private MergeGridModel::IView {
public:
    // The reward granters place tiles through the rewards' interface.
    using Interfaces = Di::Interfaces<Rewards::IRewardBoard>;
    struct GridUpdatedSignal {
        const Data::MergeGridConfig* Config = nullptr;  // the grid shown
    };
    struct FullGridSignal {
        bool IsGridFull = false;
    };
    struct HideInfoPanelSignal {
        bool IsVisible = false;
    };
    // After every SetSelectedTile: a tile is selected now, or none.
    struct SelectionChangedSignal {
        bool IsTileSelected = false;
    };
    // Fired by the decoration view; nothing handles it.
    struct RemoveRequirementsSignal {
        std::vector<Data::TaskRequirement> Requirements;
    };

    using TilePool = Di::MemoryPool<SingleMergeTile, Data::MergeTileData>;
    using TilePtr = std::shared_ptr<IMergeTile>;

    static constexpr const char* PanicTitle = "Error";
    static constexpr const char* PanicMessage = "An error has occured and the app must shut down.";
    static constexpr double PanicSeconds = 5;

    // Scene values.
    Engine::Ref<Engine::TileGrid> TileGrid;
    Engine::Ref<Engine::GridBoundary> GridBoundary;
    Engine::Ref<Engine::GameObject> GridMiddle;
    // Where live tiles hang and where the cell backgrounds are made ("Tiles/x_y", "Cells/x_y").
    Engine::Ref<Engine::GameObject> TilesParent;
    Engine::Ref<Engine::GameObject> CellsParent;
    std::string CellSprite, CellAltSprite;
    bool AlwaysSeedGrid = false;
    bool LogDebugState = false;

    void Construct(std::shared_ptr<MergeGridModel> model, std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<TilePool> tilePool, std::shared_ptr<Framework::Core::IntervalTimers> intervalTimers,
                   std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<IBoardSettings> settings,
                   Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle, std::shared_ptr<Engine::UiSystem> ui,
                   std::shared_ptr<ITaskCardNeeds> tasks, Di::Optional<Framework::Data::ISaveCommits> commits = {});
    ~MergeGrid() override;

    // Subscriptions, the integrity check, the deselecting tap; the board's cells and their
    // backgrounds.
    void Initialize() override;
    void Dispose() override;
    void Update() override;
    void OnDisable() override;

    // The board's model (the registry, the saved grid, placement and queries by cell).
    MergeGridModel& Model() { return *model_; }
    const MergeGridModel& Model() const { return *model_; }

    // ---- New tiles ----
    // A new tile on the free cell nearest the position (the middle's when the position is off
    // the board), put there at once and recorded; none, with an error logged and nothing fired,
    // when no cell is free.
    TilePtr PlaceNewTile(const Data::MergeTileData& data, Engine::Vec2 near);
    // The same near the board's middle.
    TilePtr PlaceNewTile(const Data::MergeTileData& data);
    // A new tile on the free cell nearest the position, flying in from there (0.5 s, with the
    // scale animation) and recorded; none as PlaceNewTile.
    TilePtr FlyNewTile(const Data::MergeTileData& data, Engine::Vec2 from);
    // A new tile on the cell the caller chose (no search), flying in from the position, recorded.
    TilePtr FlyNewTileOnto(Cell cell, const Data::MergeTileData& data, Engine::Vec2 from);
    // A tile the saved grid holds at the cell while the registry lost it: made again from its
    // record on that cell (or the nearest free one) and recorded anew.
    TilePtr RestoreTile(const Data::MergeTileData& record, Cell cell);
    // Where the board's middle object stands.
    Engine::Vec2 MiddlePosition() const;

    // ---- Recording, moves and removals ----
    // Registers the tile at the cell (an existing entry stays) and, with `recordState`, rewrites
    // its saved record.
    void TrackTile(Cell cell, const TilePtr& tile, bool recordState) { model_->TrackTile(cell, tile, recordState); }
    // Moves a tile between cells; false when the saved grid still holds a tile at the target
    // (that tile is restored there and the caller puts the moved one back).
    bool UpdateTile(Engine::Vec2 from, Engine::Vec2 to, const TilePtr& tile, bool targetEmpty);
    // Records the tile at the to-cell, then tweens it there in 0.25 s.
    void TweenTile(Engine::Vec2 from, Engine::Vec2 to, const TilePtr& tile);
    // A tile dropped on another's cell takes it; the occupant is recorded on the free cell
    // nearest the target (the moved tile's cell when none is free) and tweens there from the
    // target in 0.25 s.
    void SwapTiles(Engine::Vec2 from, Engine::Vec2 to, const TilePtr& moved, const TilePtr& occupant);
    // The removed tile (still spawned), or none when the cell holds no tile.
    TilePtr RemoveTile(Engine::Vec2 position, bool signal) { return model_->RemoveTile(WorldToCell(position), signal); }
    // Returns the tile object to the pool; the registry is not touched.
    void DestroySingleTile(IMergeTile& tile);
    // The placement search: the start when it is free, else breadth-first over the board in the
    // fixed neighbour order (only the start's neighbours with `onlyAdjacent`).
    std::optional<Cell> GetEmptyGridLocation(Cell start, bool onlyAdjacent) const {
        return model_->GetEmptyGridLocation(start, onlyAdjacent);
    }
    std::optional<Engine::Vec2> GetEmptyGridPosition(Engine::Vec2 position, bool onlyAdjacent) const;
    // The centre of the cell holding the position.
    Engine::Vec2 GetSnapPos(Engine::Vec2 position) const;
    Cell WorldToCell(Engine::Vec2 position) const;
    Engine::Vec2 CellCenter(Cell cell) const;
    bool Contains(Engine::Vec2 position) const { return Contains(WorldToCell(position)); }
    bool Contains(Cell cell) const { return model_->Contains(cell); }
    bool HasTile(Engine::Vec2 position) const { return HasTile(WorldToCell(position)); }
    bool HasTile(Cell cell) const { return model_->HasTile(cell); }
    bool HasTileInState(const Data::GridPos& pos) const { return model_->HasTileInState(pos); }
    bool IsFull() const override { return model_->IsFull(); }
    // A reward's tile on the free cell nearest the middle, recorded, without a move; false (and
    // nothing logged) when no cell is free.
    bool CreateTile(const Data::MergeTileData& tile) override;
    void UpdateTileMaxLevel(IMergeTile& tile) { model_->UpdateTileMaxLevel(tile); }
    // Shows that grid (nothing when it is already shown).
    void Configure(const Data::MergeGridConfig& config);

    // ---- Selection, marks and input ----
    const TilePtr& SelectedTile() const { return selectedTile_; }
    void SetSelectedTile(const TilePtr& tile);
    // Destroys the selected tile, if any, and clears the selection (for the debug menu).
    void DestroySelectedTile();
    bool TryLockGrid(const IMergeTile& tile);
    void ClearAllHighlightedTiles();
    void UpdateTileBackgrounds();
    // The deselecting tap at a screen point (also heard from the touch input).
    void OnBoardTap(Engine::Vec2 screen);

    const TileMap& Tiles() const { return model_->Tiles(); }
    const Data::MergeGridConfig* ActiveGridConfig() const { return model_->ActiveGridConfig(); }
    bool IsPowerMergeInProgress = false;
    bool BlockDeselect = false;
    // After a tile is recorded, removed with signalling, or a grid is configured.
    std::function<void()> OnTileUpdated;
    // After every SetSelectedTile (the information panel follows the selection).
    std::function<void(const TilePtr&)> OnSelectedTileChanged;

    // ---- Queries and bulk removal ----
    // The tile registered at the position's cell; null for an empty cell.
    TilePtr GetTile(Engine::Vec2 position) const { return model_->GetTile(WorldToCell(position)); }
    // The tile there has exactly that kind and level and passes the producer match (no state
    // given: it has none; a state given: it has one with the same unlock status).
    bool IsMatch(Engine::Vec2 position, Data::TileType type, int level,
                 const Data::ProducerState* producerState) const {
        return model_->IsMatch(WorldToCell(position), type, level, producerState);
    }
    TileMap GetAdjacentTiles(Engine::Vec2 position) const { return GetAdjacentTiles(WorldToCell(position)); }
    TileMap GetAdjacentTiles(Cell cell) const { return model_->GetAdjacentTiles(cell); }
    TileMap FindAnyMatching(const std::function<bool(IMergeTile&)>& predicate) const {
        return model_->FindAnyMatching(predicate);
    }
    TileMap FindAdjacentMatching(Engine::Vec2 start, const std::function<bool(IMergeTile&)>& predicate) const {
        return model_->FindAdjacentMatching(WorldToCell(start), predicate);
    }
    // Tiles connected to the target through tiles of the source tile's kind and level (each
    // found tile goes on from the cell its object stands on); throws std::invalid_argument
    // "No tile found at pos {0}" for an empty source cell.
    std::vector<TilePtr> GetAdjacent(Engine::Vec2 target, Engine::Vec2 source) const;
    // The tile of that kind and level whose object stands nearest the position.
    TilePtr GetNearestByType(Data::TileType type, int level, Engine::Vec2 position) const;
    void GetMatchingTiles(std::vector<TilePtr>& result, const std::function<bool(IMergeTile&)>& predicate) const {
        model_->GetMatchingTiles(result, predicate);
    }
    void GetAllByType(std::vector<TilePtr>& result, Data::TileType type, int level,
                      const Data::ProducerState* producerState) const {
        model_->GetAllByType(result, type, level, producerState);
    }
    int GetAvailableCount(Data::TileType type, int level) const { return model_->GetAvailableCount(type, level); }
    int GetAvailableCountForMerging(Data::TileType type, int level) const {
        return model_->GetAvailableCountForMerging(type, level);
    }
    int RemoveQty(Data::TileType type, int level, int quantity);
    void DeleteAll(Data::TileType type);
    void DeleteAll(const std::vector<Data::TileType>& types);
    std::optional<Cell> FindSlimedTile(Cell near) const { return model_->FindSlimedTile(near); }
    std::vector<Engine::Vec2> CleanSlimedTiles(Cell near, int amount);

    // The saved grid shown (null before the first Configure).
    Data::MergeGridData* SavedGrid() { return model_->SavedGrid(); }
    // Writes every producer tile's state into its saved record (done whenever the board record
    // is about to be saved; the producer runtimes change the states in place).
    void SyncProducerStates() { model_->SyncProducerStates(); }
    // Saves through the board's record manager.
    void RequestBoardSave(int seconds) { model_->RequestBoardSave(seconds); }
    void ForceBoardSave() { model_->ForceBoardSave(); }
    void ForcePlayerSave() { model_->ForcePlayerSave(); }
    // Every record written from now until the scope ends goes to disk as one (nothing opened
    // where the file layer has no commits).
    std::optional<Framework::Data::ISaveCommits::Scope> BeginCommit();
    // Tiles spawned and not yet returned (for tests and the panic check).
    std::size_t LiveTileCount() const;

private:
    // What the model reports, shown and announced.
    void TileRegistered(Cell cell, IMergeTile& tile) override;
    void GridChanged(bool isFull) override;
    void TileRecorded(const TilePtr& tile) override;
    void TileRemoved(const TilePtr& tile, bool announce) override;
    void TileMoved(const TilePtr& tile) override;
    void MaxLevelRaised(Data::TileType type, int level) override;
    std::string TagOf(IMergeTile& tile) override;

    // The search for a new tile's cell (from the position's cell, or the middle's), the error
    // when none is free, and the tile made there.
    TilePtr NewTileNear(const Data::MergeTileData& data, Engine::Vec2 position, bool tweenPosition, bool recordState);
    TilePtr SpawnTile(const Data::MergeTileData& data, Cell cell, Engine::Vec2 from, bool tweenPosition,
                      bool recordState);
    BoardShape ReadShape() const;
    void ClearBoard();
    void CheckIntegrity();
    void Panic();
    void BuildCells();
    void ReleaseLockIfNoPointer();
    void FireTileUpdate(const TilePtr& tile);

    std::shared_ptr<MergeGridModel> model_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<TilePool> tilePool_;
    std::shared_ptr<Framework::Core::IntervalTimers> intervalTimers_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<IBoardSettings> settings_;
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle_;
    std::shared_ptr<Engine::UiSystem> ui_;
    std::shared_ptr<ITaskCardNeeds> tasks_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;

    TilePtr selectedTile_;
    const IMergeTile* lockTile_ = nullptr;
    bool hasFocus_ = true;
    bool isQuitting_ = false;
    bool firstFrameDone_ = false;
    bool panicking_ = false;
    std::uint64_t integrityListener_ = 0;
    std::uint64_t tapListener_ = 0;
    std::uint64_t cardsListener_ = 0;
    std::uint64_t focusListener_ = 0, quitListener_ = 0;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Board
