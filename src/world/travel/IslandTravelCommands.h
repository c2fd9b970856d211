#pragma once
// The island's travel commands, one set per island scene: the rows of the travel list, exploring
// an island (paying its maps once makes it visitable) and visiting one (the island being left
// keeps where the fox will stand on coming back, then the land switch takes over).
//
//   "ExploreIslandCommand" {Data = IslandItemView}: ignored unless the island is unexplored and
//       the maps cover its UnlockCost; the island is listed as explored and the maps are taken
//       in one save of the player record.
//   "VisitIslandCommand" {Data = IslandItemView}: an island that is not one of the lands is
//       refused with an error before anything is written.
//   "ShowTravelView": opens the travel map (RadialTravelView) with the rows of the list.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "world/travel/IslandTravelView.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Runtime;
}
namespace Pebblefen::Data {
struct AdventureConfig;
class PlayerState;
class WorldState;
class TilemapState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Rewards {
class CurrencyTracker;
}
namespace Pebblefen::Ui {
class AudioClips;
struct UserInterfaceSignal;
}  // namespace Pebblefen::Ui

namespace Pebblefen::World {

class IActiveAdventure;
class StartingPlayerPosition;

class IslandTravelCommands final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* DepartureTag = "DeparturePos";

    // The open travel map refreshes this row (RadialTravelView::UpdateIslandSignal).
    struct UpdateIslandSignal {
        IslandTravelView::IslandItemView Island;
    };

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using WorldRecord = Framework::Data::ISaveManager<Data::WorldState>;
    using TilemapRecord = Framework::Data::ISaveManager<Data::TilemapState>;
    using Deps = Di::Deps<Di::SignalBus, Data::AdventureConfig, IActiveAdventure, PlayerRecord, WorldRecord,
                          Di::Optional<TilemapRecord>, Di::All<StartingPlayerPosition>, Rewards::CurrencyTracker,
                          Di::Optional<Ui::AudioClips>, Di::Optional<Engine::Runtime>>;
    IslandTravelCommands(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::AdventureConfig> config,
                         std::shared_ptr<IActiveAdventure> adventure, std::shared_ptr<PlayerRecord> playerState,
                         std::shared_ptr<WorldRecord> worldState, Di::Optional<TilemapRecord> tilemapState,
                         Di::All<StartingPlayerPosition> starting, std::shared_ptr<Rewards::CurrencyTracker> currencies,
                         Di::Optional<Ui::AudioClips> audio, Di::Optional<Engine::Runtime> runtime);

    void Initialize() override;
    void Dispose() override;

    // The islands of the running adventure's island steps that the travel list shows, in land
    // order; none without a running adventure.
    std::vector<Data::IslandData> GetIslandsToShow() const;
    // The row of `island` at position `islandIndex` of the list.
    IslandTravelView::IslandItemView CreateIslandTravelView(const Data::IslandData& island, int islandIndex) const;
    // Builds the rows of the list (kept as Rows()) and opens the travel map with them.
    void ShowView(bool animate);
    const std::vector<IslandTravelView::IslandItemView>& Rows() const { return rows_; }

    void ExploreIsland(const IslandTravelView::IslandItemView& row);
    void VisitIsland(const IslandTravelView::IslandItemView& row);
    // The island's records with a save still waiting are written now (the land switch calls it
    // before the island unloads).
    void WritePendingSaves();

    // The land index of the island of that asset name, or none.
    std::optional<int> LandIndexOf(const std::string& assetName) const;

private:
    static std::optional<IslandTravelView::IslandItemView> RowOf(const Ui::UserInterfaceSignal& signal);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::AdventureConfig> config_;
    std::shared_ptr<IActiveAdventure> adventure_;
    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<WorldRecord> world_;
    std::shared_ptr<TilemapRecord> tilemap_;
    Di::All<StartingPlayerPosition> starting_;
    std::shared_ptr<Rewards::CurrencyTracker> currencies_;
    std::shared_ptr<Ui::AudioClips> audio_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::vector<Data::IslandData> showIslands_;
    std::vector<IslandTravelView::IslandItemView> rows_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::World
