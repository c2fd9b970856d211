#pragma once
// The board: the live registry of tiles by cell, kept in step with the saved record of the grid
// shown; new tiles on the nearest free cell; switching grids (the main grid "Inventory" and the
// shrine puzzles); the selected tile and the pointer lock; every change announced by signals.
//
// Cells come from the scene's TileGrid; a cell is on the board when its centre lies in the
// GridBoundary's bounds (7 columns x 9 rows, x -5..1, y -3..5). A cell is occupied only when both
// the registry and the saved grid hold it, free when it is on the board and not occupied.
//
// Saving: recording a tile (creation, move, in-place update) requests the board and player
// records one second later; a new producer or quest item forces the board record at once; a
// removal requests the board record; Configure, seeding and a repairing reconcile force it;
// disabling the board (unless quitting) forces it.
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
#include "data/MergeGridConfig.h"
#include "data/MergeGridData.h"
#include "data/TaskRequirement.h"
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
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Board {

class IBoardSettings;
class IMergeTile;
class ITaskCardNeeds;
class MergeGridCountCache;
class SingleMergeTile;

class MergeGrid : public Engine::Component,
                  public Di::IInitializable,
                  public Di::IDisposable,
                  public Rewards::IRewardBoard {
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

    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                   std::shared_ptr<MergeGridCountCache> countCache, std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Data::IDataLoader> dataLoader, std::shared_ptr<TilePool> tilePool,
                   std::shared_ptr<Framework::Core::IntervalTimers> intervalTimers,
                   std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<IBoardSettings> settings,
                   Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle, Di::Optional<Engine::UiSystem> ui,
                   Di::Optional<ITaskCardNeeds> tasks, Di::Optional<Framework::Core::ICrashReporter> crashReporter);
    ~MergeGrid() override;

    // Subscriptions, the integrity check, the deselecting tap; the cell backgrounds.
    void Initialize() override;
    void Dispose() override;
    void Update() override;
    void OnDisable() override;

    // ---- Placement and recording ----
    TilePtr CreateSingleTile(const Data::MergeTileData& data, Engine::Vec2 position, bool tweenPosition,
                             bool updateState);
    TilePtr CreateSingleTile(Data::TileType type, int level, Engine::Vec2 position, bool tweenPosition,
                             bool updateState);
    TilePtr CreateSingleTile(const Data::MergeTileData& data, bool tweenPosition, bool updateState);
    TilePtr CreateSingleTile(Data::TileType type, int level);
    // On a cell the caller chose, without a search.
    TilePtr CreateSingleTile(const Data::MergeTileData& data, Engine::Vec2 position, Cell cell, bool tweenPosition,
                             bool updateState);
    // Registers the tile at the cell (an existing entry stays) and, with `recordState`, rewrites
    // its saved record.
    void TrackTile(Cell cell, const TilePtr& tile, bool recordState);
    // Moves a tile between cells; false when the saved grid still holds a tile at the target
    // (that tile is restored there and the caller puts the moved one back).
    bool UpdateTile(Engine::Vec2 from, Engine::Vec2 to, const TilePtr& tile, bool targetEmpty);
    // Records the tile at the to-cell, then tweens it there in 0.25 s.
    void TweenTile(Engine::Vec2 from, Engine::Vec2 to, const TilePtr& tile);
    // The removed tile (still spawned), or none when the cell holds no tile.
    TilePtr RemoveTile(Engine::Vec2 position, bool signal);
    // Returns the tile object to the pool; the registry is not touched.
    void DestroySingleTile(IMergeTile& tile);
    // The placement search: the start when it is free, else breadth-first over the board in the
    // fixed neighbour order (only the start's neighbours with `onlyAdjacent`).
    std::optional<Cell> GetEmptyGridLocation(Cell start, bool onlyAdjacent) const;
    std::optional<Engine::Vec2> GetEmptyGridPosition(Engine::Vec2 position, bool onlyAdjacent) const;
    // The centre of the cell holding the position.
    Engine::Vec2 GetSnapPos(Engine::Vec2 position) const;
    Cell WorldToCell(Engine::Vec2 position) const;
    Engine::Vec2 CellCenter(Cell cell) const;
    bool Contains(Engine::Vec2 position) const { return Contains(WorldToCell(position)); }
    bool Contains(Cell cell) const;
    bool HasTile(Engine::Vec2 position) const { return HasTile(WorldToCell(position)); }
    bool HasTile(Cell cell) const;
    bool HasTileInState(const Data::GridPos& pos) const;
    bool IsFull() const override { return isFull_; }
    // A reward's tile on the free cell nearest the middle, recorded, without a move; false (and
    // nothing logged) when no cell is free.
    bool CreateTile(const Data::MergeTileData& tile) override;
    void UpdateTileMaxLevel(IMergeTile& tile);
    // Shows that grid (nothing when it is already shown).
    void Configure(const Data::MergeGridConfig& config);

    // ---- Selection, marks and input ----
    const TilePtr& SelectedTile() const { return selectedTile_; }
    void SetSelectedTile(const TilePtr& tile);
    bool TryLockGrid(const IMergeTile& tile);
    void ClearAllHighlightedTiles();
    void UpdateTileBackgrounds();
    // The deselecting tap at a screen point (also heard from the touch input).
    void OnBoardTap(Engine::Vec2 screen);

    const TileMap& Tiles() const { return tiles_; }
    const Data::MergeGridConfig* ActiveGridConfig() const { return active_ ? &*active_ : nullptr; }
    bool IsPowerMergeInProgress = false;
    bool BlockDeselect = false;
    // After a tile is recorded, removed with signalling, or a grid is configured.
    std::function<void()> OnTileUpdated;
    // After every SetSelectedTile (the information panel follows the selection).
    std::function<void(const TilePtr&)> OnSelectedTileChanged;

    // ---- Queries and bulk removal ----
    // The tile registered at the position's cell; null for an empty cell.
    TilePtr GetTile(Engine::Vec2 position) const;
    // The tile there has exactly that kind and level and passes the producer match (no state
    // given: it has none; a state given: it has one with the same unlock status).
    bool IsMatch(Engine::Vec2 position, Data::TileType type, int level, const Data::ProducerState* producerState) const;
    TileMap GetAdjacentTiles(Engine::Vec2 position) const { return GetAdjacentTiles(WorldToCell(position)); }
    TileMap GetAdjacentTiles(Cell cell) const;
    TileMap FindAnyMatching(const std::function<bool(IMergeTile&)>& predicate) const;
    TileMap FindAdjacentMatching(Engine::Vec2 start, const std::function<bool(IMergeTile&)>& predicate) const;
    // Tiles connected to the target through tiles of the source tile's kind and level; throws
    // std::invalid_argument "No tile found at pos {0}" for an empty source cell.
    std::vector<TilePtr> GetAdjacent(Engine::Vec2 target, Engine::Vec2 source) const;
    TilePtr GetNearestByType(Data::TileType type, int level, Engine::Vec2 position) const;
    void GetMatchingTiles(std::vector<TilePtr>& result, const std::function<bool(IMergeTile&)>& predicate) const;
    void GetAllByType(std::vector<TilePtr>& result, Data::TileType type, int level,
                      const Data::ProducerState* producerState) const;
    int GetAvailableCount(Data::TileType type, int level) const;
    int GetAvailableCountForMerging(Data::TileType type, int level) const;
    int RemoveQty(Data::TileType type, int level, int quantity);
    void DeleteAll(Data::TileType type);
    void DeleteAll(const std::vector<Data::TileType>& types);
    std::optional<Cell> FindSlimedTile(Cell near) const;
    std::vector<Engine::Vec2> CleanSlimedTiles(Cell near, int amount);

    // The saved grid shown (null before the first Configure).
    Data::MergeGridData* SavedGrid();
    // Writes every producer tile's state into its saved record (done whenever the board record
    // is about to be saved; the producer runtimes change the states in place).
    void SyncProducerStates();
    // Saves through the board's record manager.
    void RequestBoardSave(int seconds);
    void ForceBoardSave();
    std::shared_ptr<Data::IDataLoader> DataLoader() const { return dataLoader_; }
    // Tiles spawned and not yet returned (for tests and the panic check).
    std::size_t LiveTileCount() const;

private:
    TilePtr SpawnTile(const Data::MergeTileData& data, Cell cell, Engine::Vec2 from, bool tweenPosition,
                      bool updateState);
    Data::MergeTileData RecordOf(IMergeTile& tile) const;
    void AfterChange();
    void RecomputeFull();
    void WriteDebugPicture() const;
    void ClearBoard();
    void Seed(const Data::MergeGridConfig& config);
    void Load();
    void Reconcile();
    void CheckIntegrity();
    void Panic();
    void CapEnergyBoostLevel();
    void BuildCells();
    void ReleaseLockIfNoPointer();
    bool IsExhaustedProducer(const Data::MergeTileData& data) const;
    void FireTileUpdate(const TilePtr& tile);
    void CrashLog(const std::string& line) const;
    Cell MiddleCell() const;
    // Breadth-first from a cell over registered neighbours: `step` answers the cell to go on
    // from, or nothing.
    void FloodFrom(Cell start, const std::function<std::optional<Cell>(Cell, const TilePtr&)>& step) const;

    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<MergeGridCountCache> countCache_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<TilePool> tilePool_;
    std::shared_ptr<Framework::Core::IntervalTimers> intervalTimers_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<IBoardSettings> settings_;
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle_;
    std::shared_ptr<Engine::UiSystem> ui_;
    std::shared_ptr<ITaskCardNeeds> tasks_;
    std::shared_ptr<Framework::Core::ICrashReporter> crashReporter_;

    TileMap tiles_;
    std::optional<Data::MergeGridConfig> active_;
    TilePtr selectedTile_;
    const IMergeTile* lockTile_ = nullptr;
    bool isFull_ = false;
    bool hasFocus_ = true;
    bool isQuitting_ = false;
    bool firstFrameDone_ = false;
    bool panicking_ = false;
    std::uint64_t integrityListener_ = 0;
    std::uint64_t tapListener_ = 0;
    std::uint64_t focusListener_ = 0, quitListener_ = 0;
    std::uint64_t savingListener_ = 0;
    std::vector<Di::Subscription> subscriptions_;
    std::vector<Engine::Ref<Engine::GameObject>> spawned_;
};

}  // namespace Pebblefen::Board
