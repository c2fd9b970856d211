#include "board/MergeGrid.h"

#include <deque>
#include <set>

#include "board/BaseMergeTile.h"
#include "board/IBoardSettings.h"
#include "board/ITaskCardNeeds.h"
#include "board/MergeGridCountCache.h"
#include "board/SingleMergeTile.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/DataLoader.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ICrashReporter.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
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
std::string CellName(Cell c) { return std::to_string(c.x) + "_" + std::to_string(c.y); }
}  // namespace

MergeGrid::~MergeGrid() = default;

void MergeGrid::Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
                          std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                          std::shared_ptr<MergeGridCountCache> countCache, std::shared_ptr<Di::SignalBus> signals,
                          std::shared_ptr<Data::IDataLoader> dataLoader, std::shared_ptr<TilePool> tilePool,
                          std::shared_ptr<Framework::Core::IntervalTimers> intervalTimers,
                          std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                          std::shared_ptr<IBoardSettings> settings,
                          Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle,
                          Di::Optional<Engine::UiSystem> ui, Di::Optional<ITaskCardNeeds> tasks,
                          Di::Optional<Framework::Core::ICrashReporter> crashReporter) {
    gridState_ = std::move(gridState);
    playerState_ = std::move(playerState);
    countCache_ = std::move(countCache);
    signals_ = std::move(signals);
    dataLoader_ = std::move(dataLoader);
    tilePool_ = std::move(tilePool);
    intervalTimers_ = std::move(intervalTimers);
    analytics_ = std::move(analytics);
    settings_ = std::move(settings);
    lifecycle_ = lifecycle.Shared();
    ui_ = ui.Shared();
    tasks_ = tasks.Shared();
    crashReporter_ = crashReporter.Shared();
}

// ---- Life cycle ----------------------------------------------------------------------------

void MergeGrid::Initialize() {
    subscriptions_.push_back(
        signals_->Subscribe<TaskMarker::TaskCompletedSignal>([this] { UpdateTileBackgrounds(); }, *this));
    subscriptions_.push_back(signals_->Subscribe<DebugDestroyTile::Signal>(
        [this] {
            if (!selectedTile_) return;
            for (auto it = tiles_.begin(); it != tiles_.end(); ++it) {
                if (it->second != selectedTile_) continue;
                auto tile = it->second;
                tiles_.erase(it);
                DestroySingleTile(*tile);
                selectedTile_ = nullptr;
                return;
            }
        },
        *this));
    integrityListener_ = intervalTimers_->AddOnOneSecond([this] { CheckIntegrity(); });
    if (ui_) tapListener_ = ui_->Touch().OnTap([this](Engine::Vec2 screen) { OnBoardTap(screen); });
    if (lifecycle_) {
        focusListener_ = lifecycle_->AddOnApplicationDidFocus([this](bool focused) { hasFocus_ = focused; });
        quitListener_ = lifecycle_->AddOnApplicationDidQuit([this] { isQuitting_ = true; });
    }
    // The producer runtimes change the tiles' states in place; every save takes them along.
    savingListener_ = gridState_->AddOnDataChanged([this](Data::MergeGridState&) { SyncProducerStates(); });
    BuildCells();
}

void MergeGrid::Dispose() {
    subscriptions_.clear();
    if (integrityListener_) intervalTimers_->RemoveOnOneSecond(integrityListener_);
    integrityListener_ = 0;
    if (ui_ && tapListener_) ui_->Touch().RemoveTapListener(tapListener_);
    tapListener_ = 0;
    if (lifecycle_) {
        if (focusListener_) lifecycle_->RemoveOnApplicationDidFocus(focusListener_);
        if (quitListener_) lifecycle_->RemoveOnApplicationDidQuit(quitListener_);
    }
    focusListener_ = quitListener_ = 0;
    if (savingListener_) gridState_->RemoveOnDataChanged(savingListener_);
    savingListener_ = 0;
}

void MergeGrid::Update() {
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        CapEnergyBoostLevel();
    }
    ReleaseLockIfNoPointer();
}

void MergeGrid::OnDisable() {
    if (!gridState_) return;
    if (hasFocus_) ClearAllHighlightedTiles();
    if (!isQuitting_) ForceBoardSave();
}

void MergeGrid::ReleaseLockIfNoPointer() {
    if (!ui_ || ui_->Touch().PointersDown() == 0) lockTile_ = nullptr;
}

void MergeGrid::CapEnergyBoostLevel() {
    auto& player = playerState_->Data();
    const int cap = player.XpLevel >= settings_->EnergyBoostUnlockLevel2() - 1 ? 2 : 1;
    if (player.EnergyBoostLevel <= cap) return;
    player.EnergyBoostLevel = cap;
    playerState_->ForceSave();
}

void MergeGrid::BuildCells() {
    auto* parent = CellsParent.Get();
    auto* grid = TileGrid.Get();
    if (!parent || !grid || !parent->Children().empty()) return;
    for (int y = 5; y >= -3; --y)
        for (int x = -5; x <= 1; ++x) {
            const Cell cell{x, y};
            if (!Contains(cell)) continue;
            auto object = Engine::GameObject::Create(CellName(cell));
            object->SetParent(parent);
            auto& sprite = object->AddComponent<Engine::SpriteRenderer>();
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
    if (!grid) return {};
    const Engine::Cell c = grid->WorldToCell(position);
    return {c.x, c.y};
}

Engine::Vec2 MergeGrid::CellCenter(Cell cell) const {
    auto* grid = TileGrid.Get();
    return grid ? grid->GetCellCenterWorld({cell.x, cell.y}) : Engine::Vec2{};
}

Engine::Vec2 MergeGrid::GetSnapPos(Engine::Vec2 position) const { return CellCenter(WorldToCell(position)); }

bool MergeGrid::Contains(Cell cell) const {
    auto* bounds = GridBoundary.Get();
    return bounds && bounds->Contains(CellCenter(cell));
}

Data::MergeGridData* MergeGrid::SavedGrid() {
    if (!active_) return nullptr;
    auto& grids = gridState_->Data().Grids;
    auto it = grids.find(active_->Identifier);
    return it == grids.end() ? nullptr : &it->second;
}

bool MergeGrid::HasTileInState(const Data::GridPos& pos) const {
    auto* saved = const_cast<MergeGrid*>(this)->SavedGrid();
    return saved && saved->ContainsKey(pos);
}

bool MergeGrid::HasTile(Cell cell) const { return tiles_.count(cell) != 0 && HasTileInState(KeyOf(cell)); }

Cell MergeGrid::MiddleCell() const {
    auto* middle = GridMiddle.Get();
    return WorldToCell(middle ? Engine::WorldPositionOf(*middle) : Engine::Vec2{});
}

std::optional<Cell> MergeGrid::GetEmptyGridLocation(Cell start, bool onlyAdjacent) const {
    auto free = [this](Cell c) { return Contains(c) && !HasTile(c); };
    if (free(start)) return start;
    std::deque<Cell> queue{start};
    std::set<Cell, ReadingOrder> queued{start};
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

std::optional<Engine::Vec2> MergeGrid::GetEmptyGridPosition(Engine::Vec2 position, bool onlyAdjacent) const {
    auto cell = GetEmptyGridLocation(WorldToCell(position), onlyAdjacent);
    if (!cell) return std::nullopt;
    return CellCenter(*cell);
}

std::size_t MergeGrid::LiveTileCount() const { return tilePool_ ? tilePool_->NumActive() : 0; }

// ---- Creating and recording ----------------------------------------------------------------

MergeGrid::TilePtr MergeGrid::CreateSingleTile(const Data::MergeTileData& data, Engine::Vec2 position,
                                               bool tweenPosition, bool updateState) {
    const Cell start = Contains(position) ? WorldToCell(position) : MiddleCell();
    auto cell = GetEmptyGridLocation(start, false);
    if (!cell) {
        Engine::Log::Error("Cannot create tile " + ToString(data.Type) + "(L" + std::to_string(data.Level) +
                           "): no empty grid location");
        return nullptr;
    }
    return SpawnTile(data, *cell, position, tweenPosition, updateState);
}

MergeGrid::TilePtr MergeGrid::CreateSingleTile(Data::TileType type, int level, Engine::Vec2 position,
                                               bool tweenPosition, bool updateState) {
    Data::MergeTileData data;
    data.Type = type;
    data.Level = level;
    return CreateSingleTile(data, position, tweenPosition, updateState);
}

MergeGrid::TilePtr MergeGrid::CreateSingleTile(const Data::MergeTileData& data, bool tweenPosition, bool updateState) {
    auto* middle = GridMiddle.Get();
    return CreateSingleTile(data, middle ? Engine::WorldPositionOf(*middle) : CellCenter({}), tweenPosition,
                            updateState);
}

bool MergeGrid::CreateTile(const Data::MergeTileData& tile) {
    if (!GetEmptyGridLocation(MiddleCell(), false)) return false;
    return CreateSingleTile(tile, false, true) != nullptr;
}

MergeGrid::TilePtr MergeGrid::CreateSingleTile(Data::TileType type, int level) {
    Data::MergeTileData data;
    data.Type = type;
    data.Level = level;
    return CreateSingleTile(data, false, true);
}

MergeGrid::TilePtr MergeGrid::CreateSingleTile(const Data::MergeTileData& data, Engine::Vec2 position, Cell cell,
                                               bool tweenPosition, bool updateState) {
    return SpawnTile(data, cell, position, tweenPosition, updateState);
}

MergeGrid::TilePtr MergeGrid::SpawnTile(const Data::MergeTileData& data, Cell cell, Engine::Vec2 from,
                                        bool tweenPosition, bool updateState) {
    auto tile = tilePool_->Spawn(data);
    tile->SetBoard(this);
    auto& object = tile->Object();
    object.SetParent(TilesParent ? TilesParent.Get() : Owner());
    object.SetName(CellName(cell));
    Engine::SetWorldPosition(object, CellCenter(cell));
    tile->Init(data);
    UpdateTileMaxLevel(*tile);
    object.tag = data.Tag;
    tile->InitializeSortingLayers();
    TilePtr shared = tile;
    TrackTile(cell, shared, updateState);
    if (tile->ProducerState() || data.Type == Data::TileType::QuestItems) ForceBoardSave();
    if (tweenPosition)
        tile->TweenPosition(from, CellCenter(cell), 0.5f, true);
    else
        tile->SetPosition(CellCenter(cell));
    UpdateTileBackgrounds();
    return shared;
}

Data::MergeTileData MergeGrid::RecordOf(IMergeTile& tile) const {
    Data::MergeTileData record;
    record.Type = tile.Type();
    record.Level = tile.Level();
    record.Tag = tile.Object().tag;
    record.IsTrapped = tile.IsTrapped();
    record.IsBoxed = tile.IsBoxed();
    record.IsPermanent = tile.IsPermanent();
    if (auto* state = tile.ProducerState()) record.ProducerState = *state;
    record.ActivatedBuffId = tile.ActivatedBuffId();
    record.BubbleSpawnTime = tile.BubbleSpawnTime();
    record.Hitpoints = tile.Hitpoints();
    record.MaxHitpoints = tile.MaxHitpoints();
    record.SocialAvatarBackgroundId = tile.SocialAvatarBackgroundId();
    record.SocialAvatarId = tile.SocialAvatarId();
    return record;
}

void MergeGrid::TrackTile(Cell cell, const TilePtr& tile, bool recordState) {
    if (!tiles_.count(cell)) {
        tiles_[cell] = tile;
        tile->SetGridPosition(cell);
        tile->Object().SetName(CellName(cell));
    }
    if (recordState) {
        if (auto* saved = SavedGrid()) {
            saved->Remove(KeyOf(cell));
            saved->Add(KeyOf(cell), RecordOf(*tile));
        }
        RequestBoardSave(1);
        playerState_->RequestSave(1);
    }
    AfterChange();
    FireTileUpdate(tile);
    signals_->Fire(GridUpdatedSignal{ActiveGridConfig()});
    if (OnTileUpdated) OnTileUpdated();
}

void MergeGrid::FireTileUpdate(const TilePtr& tile) {
    signals_->Fire(TileUpdateSignal{.Tiles = &tiles_, .Tile = tile, .Type = tile->Type(), .Level = tile->Level()});
}

void MergeGrid::AfterChange() {
    RecomputeFull();
    WriteDebugPicture();
    countCache_->Refresh(tiles_);
}

void MergeGrid::RecomputeFull() {
    isFull_ = !GetEmptyGridLocation(MiddleCell(), false).has_value();
    signals_->Fire(FullGridSignal{isFull_});
}

void MergeGrid::WriteDebugPicture() const {
    if (!LogDebugState) return;
    std::string picture = "Grid state:\nIsFull: " + std::string(isFull_ ? "True" : "False") + "\n";
    for (int y = 5; y >= -3; --y) {
        for (int x = -5; x <= 1; ++x) {
            picture += "\t";
            auto it = tiles_.find({x, y});
            if (it != tiles_.end()) picture += Data::ToString(it->second->Type()).substr(0, 1);
        }
        picture += "\n";
    }
    Engine::Log::Info(picture);
}

void MergeGrid::CrashLog(const std::string& line) const {
    if (crashReporter_) crashReporter_->Log(line);
}

bool MergeGrid::UpdateTile(Engine::Vec2 from, Engine::Vec2 to, const TilePtr& tile, bool targetEmpty) {
    const Cell fc = WorldToCell(from), gc = WorldToCell(to);
    if (fc == gc) Engine::Log::Error("Updating tile to the same position");
    Data::MergeGridData* saved = SavedGrid();
    if (targetEmpty && saved && saved->ContainsKey(KeyOf(gc))) {
        const Data::MergeTileData lost = saved->Get(KeyOf(gc));
        CrashLog("Detected tile clobber");
        Engine::Log::Error("Detected tile clobber " + ToString(lost.Type) + " " + std::to_string(lost.Level));
        CreateSingleTile(lost, to, false, true);
        return false;
    }
    tiles_.erase(fc);
    if (!saved || !saved->Remove(KeyOf(fc)))
        Engine::Log::Warning("Merge grid had no saved tile at " + CellText(fc) +
                             " to move; the tile was tracked somewhere the save did not know about");
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        if (it->second != tile) {
            ++it;
            continue;
        }
        Engine::Log::Warning("Clearing stale merge grid entry for tile dragged from " + CellText(fc) +
                             ", still tracked at " + CellText(it->first));
        if (saved) saved->Remove(KeyOf(it->first));
        it = tiles_.erase(it);
    }
    TrackTile(gc, tile, true);
    UpdateTileBackgrounds();
    return true;
}

void MergeGrid::TweenTile(Engine::Vec2 from, Engine::Vec2 to, const TilePtr& tile) {
    const Cell cell = WorldToCell(to);
    TrackTile(cell, tile, true);
    tile->TweenPosition(from, CellCenter(cell), 0.25f, false);
}

MergeGrid::TilePtr MergeGrid::RemoveTile(Engine::Vec2 position, bool signal) {
    const Cell cell = WorldToCell(position);
    auto it = tiles_.find(cell);
    if (it == tiles_.end()) {
        Engine::Log::Error("Failed to remove tile from grid");
        return nullptr;
    }
    TilePtr tile = it->second;
    tiles_.erase(it);
    if (auto* saved = SavedGrid()) saved->Remove(KeyOf(cell));
    RequestBoardSave(1);
    AfterChange();
    if (signal) {
        FireTileUpdate(tile);
        if (OnTileUpdated) OnTileUpdated();
    }
    return tile;
}

void MergeGrid::DestroySingleTile(IMergeTile& tile) {
    auto* single = dynamic_cast<SingleMergeTile*>(&tile);
    if (!single) return;
    try {
        tilePool_->Despawn(*single);
    } catch (const std::logic_error& e) {
        Engine::Log::Error(std::string("[MergeGrid] ") + e.what());
    }
}

void MergeGrid::UpdateTileMaxLevel(IMergeTile& tile) {
    if (tile.IsBoxed() || tile.IsBubbled()) return;
    auto& levels = playerState_->Data().MaxTileTypeLevel;
    auto it = levels.find(tile.Type());
    if (it != levels.end() && it->second >= tile.Level()) return;
    levels[tile.Type()] = tile.Level();
    signals_->Fire(MaxTileUpdatedSignal{});
}

void MergeGrid::RequestBoardSave(int seconds) { gridState_->RequestSave(seconds); }

void MergeGrid::ForceBoardSave() { gridState_->ForceSave(); }

void MergeGrid::SyncProducerStates() {
    Data::MergeGridData* saved = SavedGrid();
    if (!saved) return;
    for (const auto& [cell, tile] : tiles_) {
        const auto* state = tile->ProducerState();
        if (!state) continue;
        if (auto* record = saved->MergeGrid.Find(KeyOf(cell))) record->ProducerState = *state;
    }
}

// ---- Switching grids -----------------------------------------------------------------------

void MergeGrid::ClearBoard() {
    selectedTile_ = nullptr;
    lockTile_ = nullptr;
    std::vector<TilePtr> live;
    for (const auto& [cell, tile] : tiles_) live.push_back(tile);
    tiles_.clear();
    if (auto* parent = TilesParent ? TilesParent.Get() : Owner())
        for (auto* tile : parent->GetComponentsInChildren<SingleMergeTile>(true))
            if (tile->IsSpawned()) live.push_back(std::dynamic_pointer_cast<IMergeTile>(tile->shared_from_this()));
    std::set<IMergeTile*> done;
    for (auto& tile : live)
        if (tile->IsSpawned() && done.insert(tile.get()).second) DestroySingleTile(*tile);
}

bool MergeGrid::IsExhaustedProducer(const Data::MergeTileData& data) const {
    if (!data.ProducerState || data.ProducerState->Supply != 0) return false;
    const auto* chain = dataLoader_->TileConfig().FindChain(data.Type);
    if (!chain || data.Level < 0 || data.Level >= static_cast<int>(chain->size())) return false;
    const auto& producer = (*chain)[static_cast<std::size_t>(data.Level)].Producer;
    return producer && !producer->IsRechargable;
}

void MergeGrid::Configure(const Data::MergeGridConfig& config) {
    if (active_ && active_->Identifier == config.Identifier) return;
    ClearBoard();
    active_ = config;
    auto& grids = gridState_->Data().Grids;
    if (!grids.count(config.Identifier)) grids.emplace(config.Identifier, Data::MergeGridData{});
    if (SavedGrid()->ShouldSeedGrid || AlwaysSeedGrid)
        Seed(config);
    else
        Load();
    Reconcile();
    // Switching to a grid with no tiles still describes the grid shown now.
    AfterChange();
    SavedGrid()->IsShrinePuzzle = config.IsShrine;
    ForceBoardSave();
    if (OnTileUpdated) OnTileUpdated();
    signals_->Fire(GridUpdatedSignal{ActiveGridConfig()});
}

void MergeGrid::Seed(const Data::MergeGridConfig& config) {
    for (const Data::GridEntry& entry : config.GridList()) {
        Data::MergeTileData record;
        record.Type = entry.Type;
        record.Level = entry.Level;
        record.IsTrapped = entry.IsTrapped;
        record.IsBoxed = entry.IsBoxed;
        record.IsPermanent = entry.IsPermanent;
        record.Hitpoints = entry.Hitpoints;
        record.MaxHitpoints = entry.Hitpoints;
        CreateSingleTile(record, CellCenter({entry.Position.x, entry.Position.y}), false, true);
    }
    SavedGrid()->ShouldSeedGrid = false;
    ForceBoardSave();
}

void MergeGrid::Load() {
    Data::MergeGridData* saved = SavedGrid();
    std::vector<Data::GridPos> exhausted;
    for (const auto& [pos, record] : saved->KeysAndValues()) {
        if (IsExhaustedProducer(record)) {
            exhausted.push_back(pos);
            continue;
        }
        CreateSingleTile(record, CellCenter(CellOf(pos)), false, false);
    }
    for (const Data::GridPos& pos : exhausted) {
        SavedGrid()->Remove(pos);
        Engine::Log::Warning("Removing exhausted producer left in the saved grid at " + pos.ToString());
    }
}

void MergeGrid::Reconcile() {
    Data::MergeGridData* saved = SavedGrid();
    int repaired = 0;
    for (const auto& [pos, record] : saved->KeysAndValues()) {
        if (tiles_.count(CellOf(pos)) && pos.z == 0) continue;
        Engine::Log::Warning("Merge grid save has no tile at " + pos.ToString() + " (" + ToString(record.Type) + " L" +
                             std::to_string(record.Level) + "); dropping the orphaned entry");
        saved->Remove(pos);
        ++repaired;
    }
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

// ---- Integrity -----------------------------------------------------------------------------

void MergeGrid::CheckIntegrity() {
    intervalTimers_->RemoveOnOneSecond(integrityListener_);
    integrityListener_ = 0;
    for (const auto& [cell, tile] : tiles_) {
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
Async::Task<void> QuitAfter(Async::Scheduler& scheduler, Engine::Runtime& runtime, double seconds) {
    co_await scheduler.Delay(seconds);
    runtime.RequestQuit(1);
}
}  // namespace

void MergeGrid::Panic() {
    if (panicking_) return;
    panicking_ = true;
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

void MergeGrid::SetSelectedTile(const TilePtr& tile) {
    signals_->Fire(BottomBarView::ToggleSocialIconSignal{.IsVisible = tile == nullptr});
    selectedTile_ = tile;
    if (OnSelectedTileChanged) OnSelectedTileChanged(tile);
}

bool MergeGrid::TryLockGrid(const IMergeTile& tile) {
    if (lockTile_ && lockTile_ != &tile) return false;
    lockTile_ = &tile;
    return true;
}

void MergeGrid::ClearAllHighlightedTiles() {
    const TileMap snapshot = tiles_;
    for (const auto& [cell, tile] : snapshot)
        if (tile->IsSpawned()) tile->HighlightSelf(false);
}

void MergeGrid::UpdateTileBackgrounds() {
    Engine::Log::Info("UpdateTileBackgrounds");
    // Task cards ask for items of the main grid only; a shrine grid shows no check marks.
    const bool mainGrid = !active_ || active_->Identifier == Data::MergeGridState::InventoryKey;
    for (const auto& [cell, tile] : tiles_)
        tile->SetCheckmark(mainGrid && !tile->IsBubbled() && !tile->IsTrapped() && !tile->IsBoxed() && tasks_ &&
                           tasks_->HasTask(tile->Level(), tile->Type()));
}

void MergeGrid::OnBoardTap(Engine::Vec2 screen) {
    if (!Owner() || !Owner()->ActiveInHierarchy()) return;
    auto& scenes = GetRuntime().Scenes();
    Engine::Camera* camera = nullptr;
    if (auto* tagged = scenes.FindWithTag("MergeCamera", false)) camera = tagged->GetComponent<Engine::Camera>();
    if (!camera) camera = Engine::Camera::Main(scenes);
    if (!camera) return;
    const Cell cell = WorldToCell(camera->ScreenToWorld(screen));
    if (!Contains(cell) || HasTile(cell) || BlockDeselect) return;
    if (selectedTile_) selectedTile_->HighlightSelf(false);
    SetSelectedTile(nullptr);
}

}  // namespace Pebblefen::Board
