/*
 * Serves the travel signals: builds the rows of the travel list and carries out exploring and
 * visiting. Rows flow out through ShowView, computed from the configured islands, the running
 * adventure and the player record, and come back inside a command signal. ExploreIsland and
 * VisitIsland use only the island in a returned row, never its flags, and look things up again in
 * the config and the records, so a stale row does no harm to them. Visiting ends by firing the
 * land switch signal, after the world record is saved.
 */
#include "world/travel/IslandTravelCommands.h"

#include <algorithm>
#include <any>

#include "data/AdventureConfig.h"
#include "data/CurrencyType.h"
#include "data/records/PlayerState.h"
#include "data/records/TilemapState.h"
#include "data/records/WorldState.h"
#include "framework/data/ISaveManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/CurrencyTracker.h"
#include "ui/AudioClips.h"
#include "ui/SignalView.h"
#include "ui/UserInterfaceSignal.h"
#include "ui/ViewType.h"
#include "world/objects/StartingPlayerPosition.h"
#include "world/travel/IActiveAdventure.h"
#include "world/travel/RadialTravelView.h"
#include "world/travel/SwitchLandCommand.h"

namespace Pebblefen::World {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// The tilemap record, the audio clips and the runtime are optional and may be null here, so each
// use of them is preceded by a test. The signal bus, the config and the player, world and currency
// objects are used without one and must be given.
IslandTravelCommands::IslandTravelCommands(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::AdventureConfig> config,
    std::shared_ptr<IActiveAdventure> adventure, std::shared_ptr<PlayerRecord> playerState,
    std::shared_ptr<WorldRecord> worldState, Di::Optional<TilemapRecord> tilemapState,
    Di::All<StartingPlayerPosition> starting, std::shared_ptr<Rewards::CurrencyTracker> currencies,
    Di::Optional<Ui::AudioClips> audio, Di::Optional<Engine::Runtime> runtime)
    : signals_(std::move(signals)),
      config_(std::move(config)),
      adventure_(std::move(adventure)),
      player_(std::move(playerState)),
      world_(std::move(worldState)),
      tilemap_(tilemapState.Shared()),
      starting_(std::move(starting)),
      currencies_(std::move(currencies)),
      audio_(audio.Shared()),
      runtime_(runtime.Shared()) {}

// Every handler captures this, so the subscriptions are held in subscriptions_ and must not
// outlive the object. Dispose drops them all.
void IslandTravelCommands::Initialize() {
    subscriptions_.push_back(
        signals_->SubscribeId<Ui::UserInterfaceSignal>("ShowTravelView", [this] { ShowView(true); }));
    subscriptions_.push_back(signals_->SubscribeId<Ui::UserInterfaceSignal>("ExploreIslandCommand",
                                                                            [this](const Ui::UserInterfaceSignal& s) {
                                                                                if (const auto row = RowOf(s))
                                                                                    ExploreIsland(*row);
                                                                            }));
    subscriptions_.push_back(
        signals_->SubscribeId<Ui::UserInterfaceSignal>("VisitIslandCommand", [this](const Ui::UserInterfaceSignal& s) {
            if (const auto row = RowOf(s)) VisitIsland(*row);
        }));
    subscriptions_.push_back(
        signals_->Subscribe<SwitchLandCommand::LeavingIslandSignal>([this] { WritePendingSaves(); }));
}

void IslandTravelCommands::Dispose() { subscriptions_.clear(); }

// The rows come as an IslandItemView, or as a bare island from a caller that only names one.
std::optional<IslandTravelView::IslandItemView> IslandTravelCommands::RowOf(const Ui::UserInterfaceSignal& signal) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, which lets
    // two types be tried in turn. The match is exact: the signal must hold one of these types
    // itself.
    if (const auto* row = std::any_cast<IslandTravelView::IslandItemView>(&signal.Data)) return *row;
    if (const auto* island = std::any_cast<Data::IslandData>(&signal.Data)) {
        // The flags of a wrapped island stay false. That does not block the command, since the
        // handlers read only Data.
        IslandTravelView::IslandItemView wrapped;
        wrapped.Data = *island;
        return wrapped;
    }
    Engine::Log::Error("Island travel: the command carries no island");
    return std::nullopt;
}

// The result is the position in the config's island list, which is also the number the land switch
// signal carries: the third island gives 2. If a name occurred twice, the first would be found.
std::optional<int> IslandTravelCommands::LandIndexOf(const std::string& assetName) const {
    const auto& islands = config_->Islands();
    for (std::size_t i = 0; i < islands.size(); ++i)
        if (islands[i].AssetName == assetName) return static_cast<int>(i);
    return std::nullopt;
}

// The step ids are gathered first and the config is walked second, so the result follows land
// order, not step order, and an island named by two steps appears once. Steps naming land 3 and
// then land 1 give land 1, land 3. Steps of other kinds fail the cast and are passed over.
std::vector<Data::IslandData> IslandTravelCommands::GetIslandsToShow() const {
    std::vector<Data::IslandData> shown;
    const Data::AdventureData* active = adventure_ ? adventure_->ActiveAdventure() : nullptr;
    if (!active) return shown;
    std::vector<std::string> ids;
    for (const auto& step : active->Steps)
        if (const auto* island = dynamic_cast<const Data::AdventureStepIsland*>(step.get()))
            ids.push_back(island->Id());
    for (const auto& island : config_->Islands())
        if (island.ShowInTravelList && Contains(ids, island.AssetName)) shown.push_back(island);
    return shown;
}

IslandTravelView::IslandItemView IslandTravelCommands::CreateIslandTravelView(const Data::IslandData& island,
                                                                              int islandIndex) const {
    const auto& player = player_->Data();
    const bool explored = Contains(player.ExploredIslands, island.AssetName);
    const bool completed = Contains(player.CompletedIslands, island.AssetName);
    IslandTravelView::IslandItemView row;
    row.CanVisit = explored;
    row.IsCompleted = completed;
    row.IsLocked = !explored && !completed;
    // The index is the row's place in the shown list, not its land index, while the count covers
    // all explored islands. With one island explored, row 1 passes (1 >= 1) and row 2 does not (1
    // >= 2), so rows open one after another.
    row.CanExplore = row.IsLocked && static_cast<int>(player.ExploredIslands.size()) >= islandIndex;
    // An exact balance is enough: 3 maps cover a cost of 3.
    row.CanAffordExplore = currencies_->GetBalance(Data::CurrencyType::Maps) >= static_cast<float>(island.UnlockCost);
    row.Data = island;
    return row;
}

void IslandTravelCommands::ShowView(bool animate) {
    // Both lists are rebuilt together, so row i belongs to shown island i, and i is the position
    // that CreateIslandTravelView compares with the explored count.
    showIslands_ = GetIslandsToShow();
    rows_.clear();
    for (std::size_t i = 0; i < showIslands_.size(); ++i)
        rows_.push_back(CreateIslandTravelView(showIslands_[i], static_cast<int>(i)));
    Engine::Log::Info("Island travel: " + std::to_string(rows_.size()) + " islands to show");
    signals_->Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<RadialTravelView>(),
        .Data =
            RadialTravelView::ViewData{.Rows = rows_, .Animate = animate, .CurrentLand = player_->Data().CurrentLand}});
}

void IslandTravelCommands::ExploreIsland(const IslandTravelView::IslandItemView& row) {
    const Data::IslandData& island = row.Data;
    // This test comes before any change, so a name missing from the config never enters
    // ExploredIslands.
    if (!LandIndexOf(island.AssetName)) {
        Engine::Log::Error("Island travel: cannot explore '" + island.AssetName + "', it is not one of the islands");
        return;
    }
    auto& player = player_->Data();
    // A second tap, or a row shown before the balance dropped, changes nothing.
    if (Contains(player.ExploredIslands, island.AssetName)) return;
    if (currencies_->GetBalance(Data::CurrencyType::Maps) < static_cast<float>(island.UnlockCost)) return;
    Engine::Log::Info("Explored Island!");
    // The island and the maps are one record: the wallet's save writes both at once.
    player.ExploredIslands.push_back(island.AssetName);
    currencies_->ModifyBalance(Data::CurrencyType::Maps, -static_cast<float>(island.UnlockCost), "Explored Island",
                               "None");
    player_->ForceSave();

    // The list is computed afresh because showIslands_ is filled only by ShowView and may be empty
    // or out of date here.
    const auto shown = GetIslandsToShow();
    if (audio_)
        if (auto* sound = audio_->IslandUnlock.Get()) sound->Play();
    // The position in the list is needed to build the row. An island outside the list fires no
    // signal, but stays explored.
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i].AssetName == island.AssetName) {
            signals_->Fire(UpdateIslandSignal{CreateIslandTravelView(shown[i], static_cast<int>(i))});
            break;
        }
}

void IslandTravelCommands::VisitIsland(const IslandTravelView::IslandItemView& row) {
    const std::optional<int> land = LandIndexOf(row.Data.AssetName);
    if (!land) {
        Engine::Log::Error("Island travel: cannot visit '" + row.Data.AssetName + "', it is not one of the islands");
        return;
    }
    Engine::GameObject* departure = runtime_ ? runtime_->Scenes().FindWithTag(DepartureTag) : nullptr;
    signals_->Fire(Ui::SignalView::HideViewSignal{.ViewToHide = Ui::ViewType::Named(IslandTravelView::ViewName)});

    auto& world = world_->Data();
    // Chooses the position to store. Without a departure object it is the first usable starting
    // object, or the origin if there is none. Otherwise a pending return position wins, and
    // clearing its flag makes it count once. Failing that it is the departure object's place: at
    // (4, 2) the record gets (4, 2, 0).
    if (!departure) {
        Engine::Vec2 start{};
        for (const auto& s : starting_)
            if (s && s->Owner()) {
                start = Engine::WorldPositionOf(*s->Owner());
                break;
            }
        world.Position = {start.x, start.y, 0};
    } else if (world.UseReturnPosition) {
        world.Position = world.ReturnPosition;
        world.UseReturnPosition = false;
    } else {
        const Engine::Vec2 at = Engine::WorldPositionOf(*departure);
        world.Position = {at.x, at.y, 0};
    }
    // The save must come before the switch signal, because whoever handles that signal may start
    // taking the island down.
    world_->ForceSave();
    signals_->Fire(SwitchLandCommand::Signal{*land});
}

void IslandTravelCommands::WritePendingSaves() {
    world_->ForceSave();
    if (tilemap_) tilemap_->ForceSave();
}

}  // namespace Pebblefen::World
