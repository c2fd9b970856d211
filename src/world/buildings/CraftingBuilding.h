#pragma once
// A crafting building of the island (the Blacksmith's tool shed): it turns board items into a
// crafted item over time. Its definition (GameData.CraftBuildings, by BuildingId) lists the
// recipes; its progress is the crafting record's CraftBuildingState[BuildingId].
//
// A job takes the recipe's requirements when it starts and joins the queue with the recipe's
// production time; a one-second game-time timer advances the first unfinished job, and after a
// world load or a resume the time spent away is credited through the queue in one go (the
// record's one LastOnline, shared by every building). A finished job is collected in the same
// tick: the crafted item goes onto the board, or into the board's reward queue when the board is
// full. While a recipe has a job queued, a HUD side tab shows its time and opens the window.
//
// Nothing paid is lost and nothing is given twice, whatever moment a stop hits: a start takes the
// requirements only while they are all there, and the items taken, the saved job and the board
// are written as one commit; each job carries an id, and its collection claims the ledger key
// "craft:{id}" in the same commit that gives the item and drops the job, so a job found again
// after a stop is dropped without a second item. A saved job whose recipe the building no longer
// offers is reported once and left in the queue, untouched; the rest of the queue runs on.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/BuildingId.h"
#include "data/CraftBuildingData.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "world/buildings/CraftingSignals.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
class IClock;
class Timer;
class Timers;
}  // namespace Engine
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
class CraftingState;
class GameData;
class IWorldLoaded;
class MergeGridState;
struct CraftingBuildingState;
struct CraftingRecipeState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
class INumberFormatter;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Orders {
class IRequirementsChecker;
class IRequirementsProcessor;
}  // namespace Pebblefen::Orders
namespace Pebblefen::Rewards {
class IRewardBoard;
class IRewardQueue;
class RewardLedger;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Ui {
class TabManager;
}

namespace Pebblefen::World {

class CraftingBuildingRegistry;
class CraftingRecipes;

class CraftingBuilding final : public Engine::Component {
public:
    // Fired by the task cards and the producer focus; the building of that id opens its window.
    struct ShowCraftingViewSignal {
        Data::BuildingId Id = Data::BuildingId::None;
    };
    // The time away, fired by the first building that checks it after a load or a resume, heard
    // by every building.
    struct OfflineCraftingTimeSignal {
        int totalSeconds = 0;
    };

    static constexpr const char* ViewName = "CraftingView";

    struct Services {
        std::shared_ptr<Di::SignalBus> signals;
        std::shared_ptr<Data::GameData> gameData;
        std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> craftingState;
        std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> boardState;  // optional
        std::shared_ptr<Orders::IRequirementsChecker> requirementsChecker;
        std::shared_ptr<Orders::IRequirementsProcessor> requirementsProcessor;
        std::shared_ptr<Rewards::IRewardBoard> mergeGrid;
        std::shared_ptr<Rewards::IRewardQueue> rewardQueueCommand;
        std::shared_ptr<Rewards::RewardLedger> ledger;           // optional
        std::shared_ptr<Framework::Data::ISaveCommits> commits;  // optional
        std::shared_ptr<Core::ISendAnalyticsCommand> sendAnalyticsCommand;
        std::shared_ptr<Ui::TabManager> tabManager;  // optional
        std::shared_ptr<CraftingBuildingRegistry> craftingBuildingRegistry;
        std::shared_ptr<CraftingRecipes> recipes;
        std::shared_ptr<Engine::IClock> clock;
        std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter;  // optional
        std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle;   // optional
        std::shared_ptr<Data::IWorldLoaded> worldLoaded;                     // optional
        std::shared_ptr<Engine::Timers> timers;                              // optional
        // Sets the game's time scale (the engine's own in the game; none in tests).
        std::function<void(double)> setTimeScale;
    };

    // ---- Scene values ----
    Data::BuildingId BuildingId = Data::BuildingId::None;
    // The tap over the building that opens its window.
    Engine::Ref<Engine::Button> Button;

    CraftingBuilding();

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> craftingState,
                   Di::Optional<Framework::Data::ISaveManager<Data::MergeGridState>> boardState,
                   std::shared_ptr<Orders::IRequirementsChecker> requirementsChecker,
                   std::shared_ptr<Orders::IRequirementsProcessor> requirementsProcessor,
                   std::shared_ptr<Rewards::IRewardBoard> mergeGrid,
                   std::shared_ptr<Rewards::IRewardQueue> rewardQueueCommand,
                   Di::Optional<Rewards::RewardLedger> ledger, Di::Optional<Framework::Data::ISaveCommits> commits,
                   std::shared_ptr<Core::ISendAnalyticsCommand> analytics, Di::Optional<Ui::TabManager> tabs,
                   std::shared_ptr<CraftingBuildingRegistry> registry, std::shared_ptr<CraftingRecipes> recipes,
                   std::shared_ptr<Engine::IClock> clock,
                   Di::Optional<Framework::Core::INumberFormatter> numberFormatter,
                   Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle,
                   Di::Optional<Data::IWorldLoaded> worldLoaded, Di::Optional<Engine::Timers> timers);
    // Tests hand the services in directly.
    void Setup(Services services) { s_ = std::move(services); }

    void Start() override;
    void OnDestroy() override;

    // The start without the scene's timer: definition, saved state, tabs, signals, registry.
    // False (and inert) when the building has no definition.
    bool Begin();
    // The leaving: signals, registry, timer, pause handler.
    void End();

    // The recipes of the definition, in order, unlocked from the start or available to the
    // building.
    std::vector<const Data::RecipeData*> AvailableRecipes() const;
    const Data::RecipeData* FindAvailableRecipe(const std::string& name) const;

    // ---- Signal handlers (another building's signal is ignored) ----
    void StartCraftJob(const StartCraftJobSignal& signal);
    void UnlockRecipe(const UnlockRecipeSignal& signal);
    void UpgradeBuilding(const UpgradeBuildingSignal& signal);
    void ShowViewSignal(const ShowCraftingViewSignal& signal);
    void AddOfflineTime(const OfflineCraftingTimeSignal& signal);
    // The player leaves for another island.
    void ChangingLands();

    void ShowCraftingView();
    // The window's data as ShowCraftingView opens it with.
    CraftingViewData BuildViewData();
    // Finishes the job at that queue position at once; the requirements are taken a second time,
    // only while all are there (refused silently otherwise).
    void Rush(int index, const CraftingQueueItem& queueItem);
    void Upgrade();
    void Tick() { TickInternal(1); }
    void TickInternal(int secondsElapsed);
    void CheckOfflineTime();
    void ApplicationPaused(bool isPaused);
    // Throws std::runtime_error "Recipe not found {0} {1}" for a job whose recipe is not
    // available.
    CraftingQueueItem BuildQueueItem(const Data::CraftingRecipeState& job);
    void ShowRecipeDiscovered(const Data::RecipeData& recipe);

    // The saved state of this building; null before it has one.
    Data::CraftingBuildingState* State() const;
    const Data::CraftBuildingData* Definition() const { return definition_; }
    bool IsStarted() const { return started_; }

    // "craft:" and the job's id.
    static std::string ClaimKey(const std::string& jobId);

private:
    void RegisterRecipeTab(const Data::RecipeData& recipe);
    void SetTabRecipeImage(const std::string& recipeId, const Data::RecipeData& recipe);
    void ReportMissingRecipe(const Data::CraftingRecipeState& job);
    // Gives the job's item and drops the job, in one commit; false when its recipe is gone.
    bool Collect(std::size_t index);

    Services s_;
    const Data::CraftBuildingData* definition_ = nullptr;
    std::vector<Data::RecipeData> localRecipes_;
    bool started_ = false;
    std::set<std::string> reported_;  // jobs whose missing recipe was logged
    std::vector<Di::Subscription> subscriptions_;
    std::shared_ptr<Engine::Timer> tickTimer_;
    std::uint64_t pauseListener_ = 0;
    bool stoppedTime_ = false;  // the game's time scale set to 0 at a pause, not yet given back
};

}  // namespace Pebblefen::World
