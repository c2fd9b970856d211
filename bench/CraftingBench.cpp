// A crafting tick of several buildings (goal: under 0.5 ms). Four crafting buildings with three
// queued jobs each run one second of their clock: every job advanced, its queue rows built and
// announced, and the per-second force-save of the crafting record, which here encodes the record
// as the save does on the main thread (the file write itself is the save worker's). Each second
// one job of the first building finishes and is collected onto the board and a new one queued,
// so collection is part of the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/MergeGridData.h"
#include "data/records/CraftingState.h"
#include "orders/IRequirementsChecker.h"
#include "orders/IRequirementsProcessor.h"
#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "rewards/IRewardBoard.h"
#include "rewards/IRewardQueue.h"
#include "rewards/RewardsTestDoubles.h"
#include "world/buildings/CraftingBuilding.h"
#include "world/buildings/CraftingBuildingRegistry.h"
#include "world/buildings/CraftingRecipes.h"
#include "world/buildings/CraftingSignals.h"

namespace CraftingBench {

using namespace Pebblefen;

// Times one second of crafting across one or more real crafting buildings that share a bus, a
// record and a recipe list. Jobs enter through StartCraftJobSignal, as fired here, and Tick then
// advances them and saves through EncodedRecord, which does the encoding but writes no file. The
// requirement and board doubles always say yes, so neither missing items nor a full board can stop
// a job. Before each round of ticks the first building's head job is set to its last second, and
// afterwards a new job takes its place.
class EncodedRecord final : public Framework::Data::ISaveManager<Data::CraftingState> {
public:
    void RequestSave() override {}
    void RequestSave(int) override {}
    // The listener is not stored, so changes to the record notify nobody, and the shared id is
    // harmless because removal does nothing either.
    ListenerId AddOnDataChanged(std::function<void(Data::CraftingState&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    Data::CraftingState& Data() override { return record; }
    int SaveSlot() const override { return 0; }
    void ForceSave() override {
        nlohmann::json out;
        record.WriteFields(out);
        // The text is thrown away and only its length kept. Storing the length uses the result of
        // the encoding and feeds the recordBytes counter; it is overwritten by each save, not
        // added up.
        bytes = out.dump().size();
    }
    Data::CraftingState record;
    std::size_t bytes = 0;
};

// Requirements always count as met and removing them takes nothing, so the same recipe can be
// started again and again without restocking.
class AllThere final : public Orders::IRequirementsChecker, public Orders::IRequirementsProcessor {
public:
    bool IsMet(const std::vector<Data::TaskRequirement>&, float) override { return true; }
    const std::vector<int>& CountCurrentRequirementsMet(const std::vector<Data::TaskRequirement>&, float) override {
        return none;
    }
    bool CurrentRequirementMet(const Data::TaskRequirement&, float) override { return true; }
    int GetCurrentCount(const Data::TaskRequirement&) override { return 1; }
    int GetCurrentCount(const std::vector<Data::TaskRequirement>&, int, const std::vector<int>*) override { return 1; }
    void SetIcon(Engine::Image&, const Data::TaskRequirement&) override {}
    std::string GetIconOrPlaceholder(const Data::TaskRequirement&, SpriteCallback) override { return {}; }
    void RemoveRequirements(const std::vector<Data::TaskRequirement>&, float) override {}
    // A member because CountCurrentRequirementsMet returns a reference to it; a local vector would
    // be gone by the time the caller read it.
    std::vector<int> none;
};

// One object serves as both the board and the reward queue. It always has room and accepts the
// tile, keeping nothing, so collected rewards do not pile up over a long run.
class Board final : public Rewards::IRewardBoard, public Rewards::IRewardQueue {
public:
    bool IsFull() const override { return false; }
    bool CreateTile(const Data::MergeTileData&) override { return true; }
    void Push(Data::TileType, int, int, int, std::string_view, int) override {}
    void Enqueue(Data::TileType, int, int, int, std::string_view, int) override {}
};

void BM_CraftingTick(benchmark::State& state) {
    const int buildings = static_cast<int>(state.range(0));
    auto bus = std::make_shared<Di::SignalBus>("CraftingBench");
    bus->DeclareSignal<World::StartCraftJobSignal>().OptionalSubscriber();
    bus->DeclareSignal<World::UnlockRecipeSignal>().OptionalSubscriber();
    bus->DeclareSignal<World::UpgradeBuildingSignal>().OptionalSubscriber();
    bus->DeclareSignal<World::UpdateCraftingQueueSignal>().OptionalSubscriber();
    bus->DeclareSignal<World::UpdateCraftingRecipeSignal>().OptionalSubscriber();
    bus->DeclareSignal<World::CraftingBuilding::ShowCraftingViewSignal>().OptionalSubscriber();
    bus->DeclareSignal<World::CraftingBuilding::OfflineCraftingTimeSignal>().OptionalSubscriber();
    // A window listening, as when it is open.
    int rows = 0;
    // The result is kept in a variable so that the subscription lasts for the whole run. Adding
    // the flag counts one for an update and nothing for other queue signals.
    auto listening = bus->Subscribe<World::UpdateCraftingQueueSignal>(
        [&rows](const World::UpdateCraftingQueueSignal& s) { rows += s.IsUpdate; });

    auto gameData = std::make_shared<Data::GameData>();
    // The benchmark argument indexes this array, so it must not exceed 4 unless more ids are
    // added.
    const Data::BuildingId ids[] = {Data::BuildingId::Blacksmith, Data::BuildingId::Bakery, Data::BuildingId::Garden,
                                    Data::BuildingId::Tailor};
    for (int b = 0; b < buildings; ++b) {
        Data::CraftBuildingData d;
        d.BuildingId = ids[b];
        for (int r = 0; r < 3; ++r) {
            Data::RecipeData recipe;
            recipe.CachedName = Data::ToString(ids[b]) + "Recipe" + std::to_string(r);
            recipe.Name = recipe.CachedName;
            // The three recipes take 60, 120 and 180 seconds.
            recipe.ProductionTimeSecs = 60u * static_cast<unsigned>(r + 1);
            recipe.Reward.type = Data::TileType::BlacksmithCrafting_00_FishingRod;
            recipe.Unlocked = true;
            recipe.Requirements.resize(2);
            d.Recipes.push_back(recipe);
        }
        gameData->CraftBuildings.push_back(d);
    }
    auto crafting = std::make_shared<EncodedRecord>();
    auto fakes = std::make_shared<AllThere>();
    auto board = std::make_shared<Board>();
    auto command = std::make_shared<RewardsTest::RecordingCommand>();
    auto registry = std::make_shared<World::CraftingBuildingRegistry>();
    auto recipes = std::make_shared<World::CraftingRecipes>(crafting, command);
    Engine::ManualClock clock{Engine::UtcTime(std::chrono::hours(24 * 365 * 55))};
    // Shares no ownership: the pointer is built from an empty owner and the address of the local
    // clock, so nothing tries to delete it. The clock must therefore outlive the buildings, which
    // are declared after it.
    std::shared_ptr<Engine::IClock> clockPtr(std::shared_ptr<Engine::IClock>(), &clock);

    std::vector<std::shared_ptr<World::CraftingBuilding>> all;
    for (int b = 0; b < buildings; ++b) {
        auto building = std::make_shared<World::CraftingBuilding>();
        building->BuildingId = ids[b];
        World::CraftingBuilding::Services s;
        s.signals = bus;
        s.gameData = gameData;
        s.craftingState = crafting;
        s.requirementsChecker = fakes;
        s.requirementsProcessor = fakes;
        s.mergeGrid = board;
        s.rewardQueueCommand = board;
        s.sendAnalyticsCommand = command;
        s.craftingBuildingRegistry = registry;
        s.recipes = recipes;
        s.clock = clockPtr;
        // The building needs its services before Begin, and must be running before the jobs are
        // fired, since they reach it only through the bus. The three recipes give it three queued
        // jobs.
        building->Setup(std::move(s));
        building->Begin();
        for (const auto* recipe : building->AvailableRecipes()) bus->Fire(World::StartCraftJobSignal{ids[b], recipe});
        all.push_back(building);
    }
    // Taken only after the buildings are set up, because at() throws if the first one has no entry
    // yet. The reference is used in every iteration, so the entry must not be removed or the
    // record replaced.
    auto& first = crafting->record.CraftBuildingState.at(ids[0]).ProductionQueue;
    for (auto _ : state) {
        // The first building's head job finishes this second, and a new one joins.
        first.front().TimeRemainingSeconds = 1;
        for (auto& building : all) building->Tick();
        // Refills the queue after the head job has finished. Without it the first building would
        // run out of jobs after a few rounds, and front() above needs a queue that is not empty.
        bus->Fire(World::StartCraftJobSignal{ids[0], all[0]->AvailableRecipes().front()});
        // The recording command keeps what it is sent; clearing it here stops the list from
        // growing with the iteration count.
        command->sent.clear();
        clock.Advance(1);
    }
    // Divided by the iteration count, so it reads as update signals per tick and not as a total.
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
    state.counters["recordBytes"] = static_cast<double>(crafting->bytes);
}
BENCHMARK(BM_CraftingTick)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace CraftingBench
