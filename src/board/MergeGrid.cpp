/*
 * Connects the board's model, which holds the tiles by cell, with their scene objects, the tile
 * pool and the signal bus. World positions are turned into cells here, the model decides what
 * happens, and its reports come back through callbacks that rename objects, refresh check marks
 * and fire signals. New tiles pass through SpawnTile, and switching grids clears the old tiles
 * before the model rebuilds the new ones. Construct must come before Initialize, which attaches
 * this object to the model; Dispose removes the listeners and the destructor detaches. A check
 * each second compares the model's tiles with the pool and ends the game when they disagree.
 */
#include "board/MergeGrid.h"

#include <algorithm>
#include <set>

#include "board/BaseMergeTile.h"
#include "board/IBoardSettings.h"
#include "board/ITaskCardNeeds.h"
#include "board/SingleMergeTile.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/records/MergeGridState.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IntervalTimers.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Camera.h"
#include "platform/ui/GridBoundary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Board {

// Injected by its binding (BoardInstall.cpp), so a scene that holds it without the board
// installed still loads.
PF_COMPONENT(MergeGrid, "MergeGrid",
             .Field("TileGrid", &MergeGrid::TileGrid)
                 .Field("GridBoundary", &MergeGrid::GridBoundary)
                 .Field("GridMiddle", &MergeGrid::GridMiddle)
                 .Field("TilesParent", &MergeGrid::TilesParent)
                 .Field("CellsParent", &MergeGrid::CellsParent)
                 .Field("CellSprite", &MergeGrid::CellSprite)
                 .Field("CellAltSprite", &MergeGrid::CellAltSprite)
                 .Field("AlwaysSeedGrid", &MergeGrid::AlwaysSeedGrid)
                 .Field("LogDebugState", &MergeGrid::LogDebugState));

namespace {
// The name is x, an underscore and y, so cell (-5, 4) becomes "-5_4"; cell objects and tile
// objects share this form.
std::string CellName(Cell c) { return std::to_string(c.x) + "_" + std::to_string(c.y); }
}  // namespace

// The model is shared and may outlive the board, so it must not keep a pointer to it. The pointer
// is null when the scene held this component without injection.
MergeGrid::~MergeGrid() {
    if (model_) model_->Detach(this);
}

void MergeGrid::Construct(std::shared_ptr<MergeGridModel> model, std::shared_ptr<Di::SignalBus> signals,
                          std::shared_ptr<TilePool> tilePool,
                          std::shared_ptr<Framework::Core::IntervalTimers> intervalTimers,
                          std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                          std::shared_ptr<IBoardSettings> settings,
                          Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle,
                          std::shared_ptr<Engine::UiSystem> ui, std::shared_ptr<ITaskCardNeeds> tasks,
                          Di::Optional<Framework::Data::ISaveCommits> commits) {
    model_ = std::move(model);
    signals_ = std::move(signals);
    tilePool_ = std::move(tilePool);
    intervalTimers_ = std::move(intervalTimers);
    analytics_ = std::move(analytics);
    settings_ = std::move(settings);
    lifecycle_ = lifecycle.Shared();
    ui_ = ui;
    tasks_ = tasks;
    commits_ = commits.Shared();
}

// The commit lasts as long as the caller keeps the returned value; dropping the result at once
// ends it at once. Without a commit service the optional is empty and callers proceed the same
// way.
std::optional<Framework::Data::ISaveCommits::Scope> MergeGrid::BeginCommit() {
    std::optional<Framework::Data::ISaveCommits::Scope> commit;
    if (commits_) commit.emplace(commits_->BeginCommit());
    return commit;
}

// ---- Life cycle ----------------------------------------------------------------------------

void MergeGrid::Initialize() {
    // The listener ids are kept because Dispose needs them to remove the handlers, which capture
    // this.
    if (tasks_) cardsListener_ = tasks_->AddOnCardsChanged([this] { UpdateTileBackgrounds(); });
    integrityListener_ = intervalTimers_->AddOnOneSecond([this] { CheckIntegrity(); });
    if (ui_) tapListener_ = ui_->Touch().OnTap([this](Engine::Vec2 screen) { OnBoardTap(screen); });
    if (lifecycle_) {
        focusListener_ = lifecycle_->AddOnApplicationDidFocus([this](bool focused) { hasFocus_ = focused; });
        quitListener_ = lifecycle_->AddOnApplicationDidQuit([this] { isQuitting_ = true; });
    }
    // Attached before the shape is set, so that reports from the model from here on reach this
    // board.
    model_->Attach(this);
    model_->SyncProducerStatesOnSave(true);
    model_->SetShape(ReadShape());
    // Comes after SetShape, as the cells to draw are those that Contains accepts.
    BuildCells();
}

void MergeGrid::Dispose() {
    subscriptions_.clear();
    if (tasks_ && cardsListener_) tasks_->RemoveOnCardsChanged(cardsListener_);
    cardsListener_ = 0;
    // The id is 0 when the integrity check has stopped itself after a failure, and there is then
    // nothing to remove.
    if (integrityListener_) intervalTimers_->RemoveOnOneSecond(integrityListener_);
    integrityListener_ = 0;
    if (ui_ && tapListener_) ui_->Touch().RemoveTapListener(tapListener_);
    tapListener_ = 0;
    if (lifecycle_) {
        if (focusListener_) lifecycle_->RemoveOnApplicationDidFocus(focusListener_);
        if (quitListener_) lifecycle_->RemoveOnApplicationDidQuit(quitListener_);
    }
    focusListener_ = quitListener_ = 0;
    // Pairs with the call made with true in Initialize.
    if (model_) model_->SyncProducerStatesOnSave(false);
}

void MergeGrid::Update() {
    // Runs once, on the first frame rather than in Initialize.
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        model_->CapEnergyBoostLevel(settings_->EnergyBoostUnlockLevel2());
    }
    ReleaseLockIfNoPointer();
}

void MergeGrid::OnDisable() {
    // A component that was never injected has no model, and can still be disabled by its scene.
    if (!model_) return;
    if (hasFocus_) ClearAllHighlightedTiles();
    // Disabling the board saves it, except while the application is quitting.
    if (!isQuitting_) ForceBoardSave();
}

void MergeGrid::ReleaseLockIfNoPointer() {
    // The lock lasts for one touch: Update drops it in the first frame with no pointer down.
    // Without a UI system there is no touch to wait for, so it is dropped each frame.
    if (!ui_ || ui_->Touch().PointersDown() == 0) lockTile_ = nullptr;
}

void MergeGrid::BuildCells() {
    auto* parent = CellsParent.Get();
    auto* grid = TileGrid.Get();
    // Existing children mean the cells are already there, from the scene or an earlier call, and a
    // second set would lie on top of them.
    if (!parent || !grid || !parent->Children().empty()) return;
    // Tries 9 rows of 7 columns, 63 cells, from the top row down, and keeps those inside the
    // board's shape.
    for (int y = 5; y >= -3; --y)
        for (int x = -5; x <= 1; ++x) {
            const Cell cell{x, y};
            if (!Contains(cell)) continue;
            auto object = Engine::GameObject::Create(CellName(cell));
            object->SetParent(parent);
            auto& sprite = object->AddComponent<Engine::SpriteRenderer>();
            // Gives a checkerboard. A negative odd sum leaves -1 rather than 1, so the test is
            // against 0: (-5, 4) sums to -1 and takes the alternate sprite, (-5, 5) sums to 0 and
            // takes the plain one. Without an alternate, all cells use the plain sprite.
            sprite.sprite = ((x + y) % 2 == 0 || CellAltSprite.empty()) ? CellSprite : CellAltSprite;
            sprite.sortingLayerName = "Background";
            sprite.sortingOrder = 1;
            sprite.size = grid->cellSize;
            Engine::SetWorldPosition(*object, CellCenter(cell));
        }
}

// ---- Geometry ----------------------------------------------------------------------------

Cell MergeGrid::WorldToCell(Engine::Vec2 position) const {
    auto* grid = TileGrid.Get();
    // Without a tile grid each position maps to the default cell, so callers cannot tell a failed
    // lookup from that cell.
    if (!grid) return {};
    const Engine::Cell c = grid->WorldToCell(position);
    return {c.x, c.y};
}

Engine::Vec2 MergeGrid::CellCenter(Cell cell) const {
    auto* grid = TileGrid.Get();
    return grid ? grid->GetCellCenterWorld({cell.x, cell.y}) : Engine::Vec2{};
}

Engine::Vec2 MergeGrid::GetSnapPos(Engine::Vec2 position) const { return CellCenter(WorldToCell(position)); }

Engine::Vec2 MergeGrid::MiddlePosition() const {
    auto* middle = GridMiddle.Get();
    return middle ? Engine::WorldPositionOf(*middle) : CellCenter({});
}

BoardShape MergeGrid::ReadShape() const {
    auto* middle = GridMiddle.Get();
    const Cell middleCell = WorldToCell(middle ? Engine::WorldPositionOf(*middle) : Engine::Vec2{});
    auto* bounds = GridBoundary.Get();
    // With no bounds or no tile grid the shape has no cells, just a middle.
    if (!bounds || !TileGrid.Get()) return BoardShape({}, middleCell);
    // Every cell whose centre lies in the bounds is among the cells of the bounds' corners.
    const Engine::WorldBounds box = bounds->Bounds();
    const Cell a = WorldToCell(box.min), b = WorldToCell(box.max);
    std::vector<Cell> cells;
    // The corners are sorted because the grid's axes may run against the world's. One cell is
    // added on each side, and the centre test then decides: corners in cells (-5, -3) and (1, 5)
    // make x run from -6 to 2 and y from -4 to 6, 99 candidates in all.
    for (int y = std::min(a.y, b.y) - 1; y <= std::max(a.y, b.y) + 1; ++y)
        for (int x = std::min(a.x, b.x) - 1; x <= std::max(a.x, b.x) + 1; ++x)
            if (box.Contains(CellCenter({x, y}))) cells.push_back({x, y});
    return BoardShape(cells, middleCell);
}

std::optional<Engine::Vec2> MergeGrid::GetEmptyGridPosition(Engine::Vec2 position, bool onlyAdjacent) const {
    // The position is snapped to its cell before the search, and the answer is a cell centre or
    // nothing when the model finds no place.
    auto cell = GetEmptyGridLocation(WorldToCell(position), onlyAdjacent);
    if (!cell) return std::nullopt;
    return CellCenter(*cell);
}

std::size_t MergeGrid::LiveTileCount() const { return tilePool_ ? tilePool_->NumActive() : 0; }

// ---- New tiles -----------------------------------------------------------------------------

MergeGrid::TilePtr MergeGrid::PlaceNewTile(const Data::MergeTileData& data, Engine::Vec2 near) {
    return NewTileNear(data, near, false, true);
}

MergeGrid::TilePtr MergeGrid::PlaceNewTile(const Data::MergeTileData& data) {
    return NewTileNear(data, MiddlePosition(), false, true);
}

MergeGrid::TilePtr MergeGrid::FlyNewTile(const Data::MergeTileData& data, Engine::Vec2 from) {
    return NewTileNear(data, from, true, true);
}

// Goes straight to SpawnTile without looking for a free cell, so the caller chooses the cell; the
// other ways of adding a tile go through NewTileNear.
MergeGrid::TilePtr MergeGrid::FlyNewTileOnto(Cell cell, const Data::MergeTileData& data, Engine::Vec2 from) {
    return SpawnTile(data, cell, from, true, true);
}

// The cell is a wish: when it is taken, the record lands on the nearest free cell.
MergeGrid::TilePtr MergeGrid::RestoreTile(const Data::MergeTileData& record, Cell cell) {
    return NewTileNear(record, CellCenter(cell), false, true);
}

bool MergeGrid::CreateTile(const Data::MergeTileData& tile) {
    // Asking first lets a full board answer false quietly, where NewTileNear would log an error.
    if (!model_->GetEmptyGridLocation(model_->Shape().Middle(), false)) return false;
    return PlaceNewTile(tile) != nullptr;
}

MergeGrid::TilePtr MergeGrid::NewTileNear(const Data::MergeTileData& data, Engine::Vec2 position, bool tweenPosition,
                                          bool recordState) {
    // The tile flies from the given position but belongs to the free cell nearest to it. On a full
    // board nothing is spawned and null is returned.
    auto cell = model_->NearestFreeCell(WorldToCell(position));
    if (!cell) {
        Engine::Log::Error("Cannot create tile " + ToString(data.Type) + "(L" + std::to_string(data.Level) +
                           "): no empty grid location");
        return nullptr;
    }
    return SpawnTile(data, *cell, position, tweenPosition, recordState);
}

MergeGrid::TilePtr MergeGrid::SpawnTile(const Data::MergeTileData& data, Cell cell, Engine::Vec2 from,
                                        bool tweenPosition, bool recordState) {
    auto tile = tilePool_->Spawn(data);
    // The board, parent, name and position are set before Init, so that Init can already rely on
    // them.
    tile->SetBoard(this);
    auto& object = tile->Object();
    object.SetParent(TilesParent ? TilesParent.Get() : Owner());
    object.SetName(CellName(cell));
    Engine::SetWorldPosition(object, CellCenter(cell));
    tile->Init(data);
    UpdateTileMaxLevel(*tile);
    // The tag is on the object before PlaceTile, because the model can ask for it through TagOf
    // while it places and records the tile.
    object.tag = data.Tag;
    tile->InitializeSortingLayers();
    TilePtr shared = tile;
    model_->PlaceTile(cell, shared, recordState);
    // The model already holds the tile at its final cell; the flight changes just what is seen.
    if (tweenPosition)
        tile->TweenPosition(from, CellCenter(cell), 0.5f, true);
    else
        tile->SetPosition(CellCenter(cell));
    // Comes after PlaceTile, since the marks are set by walking the model's tiles and the new one
    // has to be among them.
    UpdateTileBackgrounds();
    return shared;
}

// ---- What the model reports ----------------------------------------------------------------

void MergeGrid::TileRegistered(Cell cell, IMergeTile& tile) { tile.Object().SetName(CellName(cell)); }

// Fired for a board with room as well, so listeners can clear a "full" state too.
void MergeGrid::GridChanged(bool isFull) {
    signals_->Fire(FullGridSignal{isFull});
    if (LogDebugState) Engine::Log::Info(model_->DebugPicture());
}

// The tile's own update goes out first, then the grid's, then the direct callback.
void MergeGrid::TileRecorded(const TilePtr& tile) {
    FireTileUpdate(tile);
    signals_->Fire(GridUpdatedSignal{ActiveGridConfig()});
    if (OnTileUpdated) OnTileUpdated();
}

// A silent removal tells nobody. An announced one sends the tile update and the callback but no
// GridUpdatedSignal.
void MergeGrid::TileRemoved(const TilePtr& tile, bool announce) {
    if (!announce) return;
    FireTileUpdate(tile);
    if (OnTileUpdated) OnTileUpdated();
}

void MergeGrid::TileMoved(const TilePtr&) { UpdateTileBackgrounds(); }

void MergeGrid::MaxLevelRaised(Data::TileType, int) { signals_->Fire(MaxTileUpdatedSignal{}); }

std::string MergeGrid::TagOf(IMergeTile& tile) { return tile.Object().tag; }

// The signal points at the model's own map rather than a copy, so a listener that wants the tiles
// as they are now has to copy them.
void MergeGrid::FireTileUpdate(const TilePtr& tile) {
    signals_->Fire(
        TileUpdateSignal{.Tiles = &model_->Tiles(), .Tile = tile, .Type = tile->Type(), .Level = tile->Level()});
}

// ---- Moves and removals --------------------------------------------------------------------

bool MergeGrid::UpdateTile(Engine::Vec2 from, Engine::Vec2 to, const TilePtr& tile, bool targetEmpty) {
    const Cell target = WorldToCell(to);
    auto result = model_->UpdateTile(WorldToCell(from), target, tile, targetEmpty);
    // The model hands back the record of a tile the move displaced. It is spawned again at the
    // target or, if that is taken, on the nearest free cell, so the item is not lost.
    if (result.Clobbered) RestoreTile(*result.Clobbered, target);
    return result.Moved;
}

void MergeGrid::TweenTile(Engine::Vec2 from, Engine::Vec2 to, const TilePtr& tile) {
    const Cell cell = WorldToCell(to);
    // The new cell is tracked before the glide starts, so the model does not wait for the
    // animation.
    TrackTile(cell, tile, true);
    tile->TweenPosition(from, CellCenter(cell), 0.25f, false);
}

void MergeGrid::SwapTiles(Engine::Vec2 from, Engine::Vec2 to, const TilePtr& moved, const TilePtr& occupant) {
    const auto swapped = model_->SwapTiles(WorldToCell(from), WorldToCell(to), moved, occupant);
    // The occupant alone is animated here, from the contested cell to the one the model chose for
    // it.
    swapped.Occupant->TweenPosition(to, CellCenter(swapped.Destination), 0.25f, false);
}

void MergeGrid::DestroySingleTile(IMergeTile& tile) {
    // Tiles of another kind do not come from this pool and are left alone.
    auto* single = dynamic_cast<SingleMergeTile*>(&tile);
    if (!single) return;
    try {
        tilePool_->Despawn(*single);
    } catch (const std::logic_error& e) {
        Engine::Log::Error(std::string("[MergeGrid] ") + e.what());
    }
}

// ---- Switching grids -----------------------------------------------------------------------

void MergeGrid::ClearBoard() {
    // Selection and lock are dropped first, as they point at tiles about to return to the pool.
    selectedTile_ = nullptr;
    lockTile_ = nullptr;
    std::vector<TilePtr> live = model_->Clear();
    // Adds spawned tiles that hang under the parent but are no longer in the model, for example
    // one forgotten while its object was still there.
    if (auto* parent = TilesParent ? TilesParent.Get() : Owner())
        for (auto* tile : parent->GetComponentsInChildren<SingleMergeTile>(true))
            if (tile->IsSpawned()) live.push_back(std::dynamic_pointer_cast<IMergeTile>(tile->shared_from_this()));
    std::set<IMergeTile*> done;
    // A tile can be in both lists, so the set makes sure it is despawned once. The list's shared
    // pointers keep the tiles alive throughout the loop.
    for (auto& tile : live)
        if (tile->IsSpawned() && done.insert(tile.get()).second) DestroySingleTile(*tile);
}

void MergeGrid::Configure(const Data::MergeGridConfig& config) {
    // Configuring the grid already shown changes nothing, so its live tiles, selection and lock
    // survive.
    if (model_->IsShowing(config.Identifier)) return;
    ClearBoard();
    model_->SetShape(ReadShape());
    // The model calls back for each record it wants on the board and says whether to record it
    // again. The old tiles must be gone by then, or the new ones would be pushed to other cells.
    model_->Configure(config, AlwaysSeedGrid, [this](const Data::MergeTileData& record, Cell cell, bool recordState) {
        NewTileNear(record, CellCenter(cell), false, recordState);
    });
    if (OnTileUpdated) OnTileUpdated();
    signals_->Fire(GridUpdatedSignal{ActiveGridConfig()});
}

// ---- Integrity -----------------------------------------------------------------------------

void MergeGrid::CheckIntegrity() {
    // The check takes itself off the timer and returns after a pass without findings. After a
    // failure it stays off, so the error is reported once.
    intervalTimers_->RemoveOnOneSecond(integrityListener_);
    integrityListener_ = 0;
    for (const auto& [cell, tile] : model_->Tiles()) {
        // A tile in the model that the pool no longer counts as spawned means the two disagree
        // about what is on the board.
        if (tile->IsSpawned()) continue;
        Framework::Core::EventParameters parameters{{"position", CellText(cell)}};
        analytics_->InvokeError("Found phantom tile at position {position}", &parameters);
        Engine::Log::Error("Merge grid panic");
        Panic();
        return;
    }
    integrityListener_ = intervalTimers_->AddOnOneSecond([this] { CheckIntegrity(); });
}

namespace {
// A free coroutine that takes what it needs as parameters, so the wait does not depend on the
// board still existing. It holds references, so the scheduler and runtime must last until it ends.
Async::Task<void> QuitAfter(Async::Scheduler& scheduler, Engine::Runtime& runtime, double seconds) {
    co_await scheduler.Delay(seconds);
    runtime.RequestQuit(1);
}
}  // namespace

void MergeGrid::Panic() {
    // Once started, a panic runs to the end; later calls add neither a second message nor a second
    // timer.
    if (panicking_) return;
    panicking_ = true;
    // Firing is skipped where the view signal is not declared, and the delayed quit still follows.
    if (signals_->IsDeclared<Ui::SignalView::ShowViewSignal>())
        signals_->Fire(Ui::SignalView::ShowViewSignal{
            .ViewToShow = Ui::ViewType::Of<Ui::MessageView>(),
            .Data = std::any(Ui::MessageData{.Title = PanicTitle, .Message = PanicMessage}),
            .OverlayClickClosesView = false});
    if (!Owner() || !Owner()->GetScene()) return;
    auto& runtime = GetRuntime();
    runtime.Scheduler().Start(QuitAfter(runtime.Scheduler(), runtime, PanicSeconds), {}, "MergeGrid panic");
}

// ---- Selection, marks and input ------------------------------------------------------------

void MergeGrid::DestroySelectedTile() {
    // The tile is despawned when the model has let go of it; if the model refuses, selection and
    // tile stay as they were. No selection signal is fired here.
    if (!selectedTile_ || !model_->Forget(selectedTile_)) return;
    DestroySingleTile(*selectedTile_);
    selectedTile_ = nullptr;
}

void MergeGrid::SetSelectedTile(const TilePtr& tile) {
    // The signal goes out before the field changes, so a handler run by it still reads the
    // previous selection; the callback below comes after the change.
    signals_->Fire(SelectionChangedSignal{.IsTileSelected = tile != nullptr});
    selectedTile_ = tile;
    if (OnSelectedTileChanged) OnSelectedTileChanged(tile);
}

bool MergeGrid::TryLockGrid(const IMergeTile& tile) {
    // The tile holding the lock may ask again and succeeds; another tile is refused until the lock
    // is dropped.
    if (lockTile_ && lockTile_ != &tile) return false;
    lockTile_ = &tile;
    return true;
}

void MergeGrid::ClearAllHighlightedTiles() {
    // Works on a copy, so a change to the model's tiles during HighlightSelf cannot break the
    // loop.
    const TileMap snapshot = model_->Tiles();
    for (const auto& [cell, tile] : snapshot)
        if (tile->IsSpawned()) tile->HighlightSelf(false);
}

void MergeGrid::UpdateTileBackgrounds() {
    Engine::Log::Info("UpdateTileBackgrounds");
    // Task cards ask for items of the main grid only; a shrine grid shows no check marks.
    const auto* active = ActiveGridConfig();
    // No active configuration counts as the main grid.
    const bool mainGrid = !active || active->Identifier == Data::MergeGridState::InventoryKey;
    // Each tile's mark is set or cleared anew. A tile that a card asks for by level and type still
    // gets none while it is bubbled, trapped or boxed.
    for (const auto& [cell, tile] : model_->Tiles())
        tile->SetCheckmark(mainGrid && !tile->IsBubbled() && !tile->IsTrapped() && !tile->IsBoxed() && tasks_ &&
                           tasks_->HasTask(tile->Level(), tile->Type()));
}

void MergeGrid::OnBoardTap(Engine::Vec2 screen) {
    // The tap listener stays on while the screen is closed, so taps meant for the island are
    // dropped here.
    if (!Owner() || !Owner()->ActiveInHierarchy()) return;
    auto& scenes = GetRuntime().Scenes();
    Engine::Camera* camera = nullptr;
    if (auto* tagged = scenes.FindWithTag("MergeCamera", false)) camera = tagged->GetComponent<Engine::Camera>();
    // Falls back to the main camera when no merge camera is found; with neither, the tap cannot be
    // placed on the grid.
    if (!camera) camera = Engine::Camera::Main(scenes);
    if (!camera) return;
    const Cell cell = WorldToCell(camera->ScreenToWorld(screen));
    // A tap clears the selection just on an empty cell of the board: one outside the shape, on a
    // tile or during BlockDeselect is ignored.
    if (!Contains(cell) || HasTile(cell) || BlockDeselect) return;
    // The highlight is removed while the tile is still known, because SetSelectedTile replaces the
    // pointer without touching the old tile.
    if (selectedTile_) selectedTile_->HighlightSelf(false);
    SetSelectedTile(nullptr);
}

}  // namespace Pebblefen::Board
