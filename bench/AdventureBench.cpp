// One adventure evaluation (goal: under 50 µs; it runs on every dialog step). The shipped Shrine
// Island adventure halfway through (the activation, the dialog and the kitchen done, the island
// not yet reached, the coffee not held) over a task record of a few hundred completed tasks and
// activations: both passes over its seven steps, the open-step signals and the step events.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/AdventureConfig.h"
#include "data/ConfigData.h"
#include "data/records/AdventureState.h"
#include "data/records/CraftingState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "orders/IRequirementsChecker.h"
#include "platform/base/Value.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardsTestDoubles.h"
#include "support/RecordStub.h"
#include "tasks/TaskMarker.h"
#include "tasks/dialog/DialogSignals.h"
#include "world/adventures/AdventureTracker.h"
#include "world/adventures/IAdventureSettings.h"
#include "world/adventures/IDialogVisits.h"
#include "world/buildings/CraftingSignals.h"

namespace AdventureBench {

using namespace Pebblefen;

// Every query is answered with unmet, zero or empty, so a step that depends on a requirement stays
// open however often the adventure is evaluated.
class NoCoffee final : public Orders::IRequirementsChecker {
public:
    bool IsMet(const std::vector<Data::TaskRequirement>&, float) override { return false; }
    const std::vector<int>& CountCurrentRequirementsMet(const std::vector<Data::TaskRequirement>&, float) override {
        // The interface returns a reference, so the empty list is a member that outlives the call
        // rather than a local.
        return none;
    }
    bool CurrentRequirementMet(const Data::TaskRequirement&, float) override { return false; }
    int GetCurrentCount(const Data::TaskRequirement&) override { return 0; }
    int GetCurrentCount(const std::vector<Data::TaskRequirement>&, int, const std::vector<int>*) override { return 0; }
    void SetIcon(Engine::Image&, const Data::TaskRequirement&) override {}
    std::string GetIconOrPlaceholder(const Data::TaskRequirement&, SpriteCallback) override { return {}; }
    std::vector<int> none;
};

class Visits final : public World::IDialogVisits {
public:
    // Looks up with find rather than operator[], so asking about a path never visited yields 0
    // without adding an entry to the map.
    int VisitCount(const std::string& path) override {
        auto it = counts.find(path);
        return it == counts.end() ? 0 : it->second;
    }
    std::map<std::string, int> counts;
};

class Settings final : public World::IAdventureSettings {
public:
    bool IsReady() override { return true; }
    std::string AdventuresVariant() override { return "Cafe"; }
};

void BM_AdventureEvaluation(benchmark::State& state) {
    // Parsed once before the loop, so reading the YAML file stays out of the measured time.
    auto config = Data::ReadAdventureConfig(Engine::LoadYamlFile(PF_CONTENT_DIR "/Data/ChapterConfig.yaml"));
    auto adventures = std::make_shared<TestSupport::RecordStub<Data::AdventureState>>();
    auto tasks = std::make_shared<TestSupport::RecordStub<Data::TaskState>>();
    auto crafting = std::make_shared<TestSupport::RecordStub<Data::CraftingState>>();
    auto player = std::make_shared<TestSupport::RecordStub<Data::PlayerState>>();
    // Filler that gives the lookups a realistic size: 300 completed ids, "Cafe-Zone01-Task0" to
    // "Cafe-Zone01-Task299", and 300 activations, "Activation0" to "Activation299".
    for (int i = 0; i < 300; ++i) {
        tasks->record.CompletedTasksHash.insert("Cafe-Zone01-Task" + std::to_string(i));
        tasks->record.ActivatedTasks.push_back("Activation" + std::to_string(i));
    }
    // Appended after the filler, so a search from the front of the list passes 300 other entries
    // before it finds this one.
    tasks->record.ActivatedTasks.push_back("SpeakWithOtter");
    tasks->record.CompletedTasksHash.insert("Cafe-Zone01-03CafeKitchen-001CleanDebris");
    player->record.ExploredIslands = {"GameHub", "PlayerHome"};
    auto visits = std::make_shared<Visits>();
    // One visit marks the dialog as seen; every other path still counts 0.
    visits->counts["OtterOrders02"] = 1;
    auto bus = std::make_shared<Di::SignalBus>("Preloader");
    // The signals are declared before the subscription below and before the tracker receives the
    // bus.
    bus->DeclareSignal<Tasks::TaskMarker::TaskCompletedSignal>().OptionalSubscriber();
    bus->DeclareSignal<Tasks::DialogStepSignal>().OptionalSubscriber();
    bus->DeclareSignal<World::UpdateCraftingQueueSignal>().OptionalSubscriber();
    bus->DeclareSignal<World::AdventureStepCompletedSignal>().OptionalSubscriber();
    // Declared ahead of the subscription handle because the handler captures it by reference:
    // locals are destroyed in reverse order, so the counter outlives the handle.
    int refreshed = 0;
    auto refresh = bus->Subscribe<World::AdventureStepCompletedSignal>(
        [&refreshed](const World::AdventureStepCompletedSignal&) { ++refreshed; });
    auto analytics = std::make_shared<RewardsTest::RecordingCommand>();
    auto tracker = std::make_shared<World::AdventureTracker>(
        config, adventures, tasks, crafting, player, bus, visits, Di::Optional<Data::TestIslandConfig>(), analytics,
        std::make_shared<Settings>(), std::make_shared<NoCoffee>());
    tracker->Initialize();
    // Guards the setup: if the shipped adventure or the records above change so that other than
    // two steps are open, the error makes the loop below run no iterations, and no misleading time
    // is reported.
    if (tracker->ActiveSteps().size() != 2) state.SkipWithError("the adventure is not halfway");

    for (auto _ : state) {
        // The loop itself changes no record and the requirements stay unmet, so it does not move
        // the adventure on between iterations.
        bus->Fire(Tasks::DialogStepSignal{});
        benchmark::DoNotOptimize(tracker->ActiveSteps().data());
    }
    // The total is divided by the iteration count, so 2000 signals over 1000 iterations show as 2.
    // Counting starts at the subscription, so signals raised during Initialize are included.
    state.counters["refreshes"] = benchmark::Counter(refreshed, benchmark::Counter::kAvgIterations);
    // Disposed while the bus and the records are still held by the locals above.
    tracker->Dispose();
}
BENCHMARK(BM_AdventureEvaluation)->Unit(benchmark::kMicrosecond);

}  // namespace AdventureBench
