// The adventure tracker over records held in memory: which adventure runs and which of its steps
// are open, worked out from the task, crafting, player and dialog records and the board; the
// shipped Shrine Island adventure walked through its two groups; completed steps and adventures
// recorded, events only for steps that closed in this process; the remote variant, the test
// override and the faults of a bad saved id.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/PebblefenEvents.h"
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
#include "support/LogCapture.h"
#include "support/RecordStub.h"
#include "tasks/TaskMarker.h"
#include "tasks/dialog/DialogSignals.h"
#include "world/adventures/AdventureTracker.h"
#include "world/adventures/IAdventureSettings.h"
#include "world/adventures/IDialogVisits.h"
#include "world/buildings/CraftingSignals.h"

namespace {

using namespace Pebblefen;
using Data::AdventureData;
using StepPtr = std::shared_ptr<const Data::AdventureStep>;

// Requirements met by item level: a level listed in `held` is on the board.
class Board final : public Orders::IRequirementsChecker {
public:
    // Only the level is compared: type and quantity are ignored, so a Coffee-3 requirement is met
    // as soon as 3 is in `held`. An empty list is met, as the loop finds nothing lacking.
    bool IsMet(const std::vector<Data::TaskRequirement>& r, float) override {
        for (const auto& x : r)
            if (!held.count(x.level)) return false;
        return true;
    }
    // The interface hands back a reference, so it must name something that outlives the call. The
    // member `none` serves for that and stays empty.
    const std::vector<int>& CountCurrentRequirementsMet(const std::vector<Data::TaskRequirement>&, float) override {
        return none;
    }
    bool CurrentRequirementMet(const Data::TaskRequirement& r, float) override { return held.count(r.level) > 0; }
    int GetCurrentCount(const Data::TaskRequirement&) override { return 0; }
    int GetCurrentCount(const std::vector<Data::TaskRequirement>&, int, const std::vector<int>*) override { return 0; }
    void SetIcon(Engine::Image&, const Data::TaskRequirement&) override {}
    std::string GetIconOrPlaceholder(const Data::TaskRequirement&, SpriteCallback) override { return {}; }
    std::set<int> held;
    std::vector<int> none;
};

class Visits final : public World::IDialogVisits {
public:
    // Looking with count first keeps a query for an unknown path from adding an entry to the map,
    // which operator[] would do.
    int VisitCount(const std::string& path) override { return counts.count(path) ? counts[path] : 0; }
    std::map<std::string, int> counts;
};

class Settings final : public World::IAdventureSettings {
public:
    bool IsReady() override { return true; }
    std::string AdventuresVariant() override { return variant; }
    // Equal to the variant that Tracker sets up as current, so the remote choice changes nothing
    // unless a test assigns another name.
    std::string variant = "Cafe";
};

// The task name becomes the step's id, so Task("a1") is listed by Open as "a1". Steps given no
// group share "Default" and so open one after another.
StepPtr Task(const char* id, const char* group = "Default") {
    Data::StoryTaskDefinition task;
    task.CachedName = id;
    auto step = std::make_shared<Data::AdventureStepTask>(task);
    step->GroupName = group;
    return step;
}
// A wait carries no id of its own, which is why an open one shows up in Open as an empty string.
StepPtr Wait(const char* group = "Default") {
    auto step = std::make_shared<Data::AdventureStepWaitForPrevious>();
    step->GroupName = group;
    return step;
}
// An item of that level (Coffee).
StepPtr Item(int level, const char* group = "Default") {
    // The id comes from type and level: Item(3) is listed as "Coffee-3". The group decides whether
    // the item stands behind the other steps or beside them.
    auto step = std::make_shared<Data::AdventureStepItem>();
    step->Requirement.type = Data::TileType::Coffee;
    step->Requirement.level = level;
    step->Requirement.qtyNeeded = 1;
    step->GroupName = group;
    return step;
}
// The group is left at the type's own default. It has to match "Default", because the dialog test
// puts its talk in that group and expects it to stay closed behind this step.
StepPtr Activation(const char* id) {
    auto step = std::make_shared<Data::AdventureStepAwaitActivation>();
    step->ActivationId = id;
    return step;
}
// Only the character's name is filled in, which is enough for an id such as "Oki-OtterOrders02".
// ActiveDialogFor looks a step up by NpcId, so the test of that method builds its own step.
StepPtr Dialog(const char* npc, const char* path, const char* group = "Default") {
    auto step = std::make_shared<Data::AdventureStepDialog>();
    step->Npc.Name = npc;
    step->DialogId = path;
    step->GroupName = group;
    return step;
}
StepPtr Island(const char* name, const char* scene) {
    auto step = std::make_shared<Data::AdventureStepIsland>();
    step->Island.AssetName = name;
    step->Island.IslandScene = scene;
    return step;
}
StepPtr Orders(const char* id) {
    auto step = std::make_shared<Data::AdventureStepOrderSet>();
    step->OrderId = id;
    return step;
}
// The display name differs from the asset name on purpose of comparison: the tests expect "A" in
// records and events, so a tracker that used "A name" there would fail them.
AdventureData Adventure(const char* name, std::vector<StepPtr> steps) {
    AdventureData a;
    a.AssetName = name;
    a.Name = std::string(name) + " name";
    a.Steps = std::move(steps);
    return a;
}
Data::IslandData Location(const char* name, const char* scene) {
    Data::IslandData island;
    island.AssetName = name;
    island.IslandName = name;
    island.IslandScene = scene;
    return island;
}

// The tracker under test with all it depends on. Construction only prepares the parts; a test
// changes records, settings or config first and then calls Start, which makes the first
// evaluation. Later changes are seen too, because the parts are shared by pointer, but only at the
// next evaluation.
struct Tracker {
    explicit Tracker(std::vector<AdventureData> cafe, std::vector<AdventureData> other = {}) {
        Data::AdventureVariant c;
        // The order matters: the tests set CurrentLand to 2 for standing on Island01, which is its
        // zero-based place in this list.
        c.AvailableLocations = {Location("GameHub", "Scenes/GameHub"), Location("PlayerHome", "Scenes/PlayerHome"),
                                Location("Island01", "Scenes/Island01")};
        c.Adventures = std::move(cafe);
        config->CurrentVariant = "Cafe";
        config->Variants.Insert("Cafe", c);
        // A second variant with a single location, so the number of islands tells which variant is
        // in use: 3 for "Cafe", 1 for "Other".
        Data::AdventureVariant o;
        o.AvailableLocations = {Location("GameHub", "Scenes/GameHub")};
        o.Adventures = std::move(other);
        config->Variants.Insert("Other", o);
        // Signals are declared before anyone subscribes. The subscribers are optional because a
        // test may fire with nobody listening, as DisposeStopsListening does once the tracker is
        // gone from the bus.
        bus->DeclareSignal<Tasks::TaskMarker::TaskCompletedSignal>().OptionalSubscriber();
        bus->DeclareSignal<Tasks::DialogStepSignal>().OptionalSubscriber();
        bus->DeclareSignal<World::UpdateCraftingQueueSignal>().OptionalSubscriber();
        bus->DeclareSignal<World::AdventureStepCompletedSignal>().OptionalSubscriber();
        // The callback keeps `this`, so a Tracker must stay where it was built and must not be
        // copied or moved.
        sub = bus->Subscribe<World::AdventureStepCompletedSignal>(
            [this](const World::AdventureStepCompletedSignal&) { ++progressSignals; });
    }
    // Runs before the members are destroyed, so the tracker leaves the bus while the bus and the
    // records still exist. The pointer is null if Start was never called. A test may have disposed
    // the tracker already, so Dispose has to bear a second call.
    ~Tracker() {
        if (tracker) tracker->Dispose();
    }
    World::AdventureTracker& Start() {
        // Takes the pointers as they are now: a test that replaces a whole part, as the Shrine
        // Island test does with `config`, must do so before this call.
        tracker = std::make_shared<World::AdventureTracker>(config, adventures, tasks, crafting, player, bus, visits,
                                                            Di::Optional<Data::TestIslandConfig>(testIsland), analytics,
                                                            settings, board);
        // The first evaluation happens in here, so Open and Running can be read as soon as Start
        // returns.
        tracker->Initialize();
        return *tracker;
    }
    // Start again, as the next process would: the records stay, the open steps are forgotten.
    World::AdventureTracker& Restart() {
        // The old tracker must stop listening before the new one joins the same bus. Needs an
        // earlier Start, as the pointer is not checked.
        tracker->Dispose();
        // Drops the events of the earlier process, so that ClosedEvents afterwards shows only what
        // the new tracker sent.
        analytics->sent.clear();
        return Start();
    }
    // The record is changed before the signal goes out, because the tracker works out its steps
    // from the record when the signal arrives. In the other order it would still find the task
    // open.
    void Complete(const char* task) {
        tasks->record.CompletedTasksHash.insert(task);
        bus->Fire(Tasks::TaskMarker::TaskCompletedSignal{task});
    }
    // Keeps the tracker's own order, which the tests compare: groups follow the position of their
    // first step. It reads the last evaluation and does not start one, so it still answers after
    // Dispose.
    std::vector<std::string> Open() const {
        std::vector<std::string> ids;
        for (const auto& s : tracker->ActiveSteps()) ids.push_back(s->Id());
        return ids;
    }
    // Each event as "adventure/step" in the order sent, for example "A/a1". The parameters are
    // found by key, so their order does not matter, and a missing one leaves its side of the slash
    // empty.
    std::vector<std::string> ClosedEvents() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->Named("AdventureStepCompleted")) {
            std::string step, adventure;
            for (const auto& [k, v] : e.parameters) {
                if (k == "StepId") step = v;
                if (k == "AdventureId") adventure = v;
            }
            out.push_back(adventure + "/" + step);
        }
        return out;
    }
    // The word "none" stands for a null active adventure, so no adventure in these tests may carry
    // that name.
    std::string Running() const {
        return tracker->ActiveAdventure() ? tracker->ActiveAdventure()->AssetName : std::string("none");
    }

    std::shared_ptr<Data::AdventureConfig> config = std::make_shared<Data::AdventureConfig>();
    // Tests seed `record` before Start and check progress through `saved`. The test of a bad saved
    // id looks at `record` instead, since there the seeded id must simply remain.
    std::shared_ptr<TestSupport::RecordStub<Data::AdventureState>> adventures =
        std::make_shared<TestSupport::RecordStub<Data::AdventureState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::TaskState>> tasks =
        std::make_shared<TestSupport::RecordStub<Data::TaskState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::CraftingState>> crafting =
        std::make_shared<TestSupport::RecordStub<Data::CraftingState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::PlayerState>> player =
        std::make_shared<TestSupport::RecordStub<Data::PlayerState>>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Preloader");
    std::shared_ptr<Visits> visits = std::make_shared<Visits>();
    std::shared_ptr<Data::TestIslandConfig> testIsland = std::make_shared<Data::TestIslandConfig>();
    std::shared_ptr<RewardsTest::RecordingCommand> analytics = std::make_shared<RewardsTest::RecordingCommand>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Board> board = std::make_shared<Board>();
    std::shared_ptr<World::AdventureTracker> tracker;
    // Declared after the bus, so it is destroyed before it.
    Di::Subscription sub;
    int progressSignals = 0;
};

// One adventure's steps over a record state: the open steps (ids) and whether it completed.
struct StepCase {
    // Also becomes the suffix of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores.
    const char* name;
    // A null entry is allowed and counts as done; EmptyEntryCounts covers it.
    std::vector<StepPtr> steps;
    std::set<std::string> done;  // completed tasks
    std::set<int> held;          // Coffee levels on the board
    // Compared only when `completes` is false. Otherwise the open step belongs to the next
    // adventure.
    std::vector<std::string> open;
    bool completes;
};

class AdventureSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(AdventureSteps, OpenStepsFollowBothPasses) {
    const StepCase& c = GetParam();
    // B is there to show completion. No case lists "never" as done, so once A completes, B runs
    // and stays open on that one step.
    Tracker t({Adventure("A", c.steps), Adventure("B", {Task("never")})});
    t.tasks->record.CompletedTasksHash = c.done;
    // Tasks and board are filled before Start, so each case tests a single evaluation of a
    // finished state and not a walk towards it.
    t.board->held = c.held;
    t.Start();
    EXPECT_EQ(t.Open(), c.completes ? std::vector<std::string>{"never"} : c.open);
    EXPECT_EQ(t.Running(), c.completes ? "B" : "A");
    EXPECT_EQ(t.adventures->saved.CompletedAdventures.count("A"), c.completes ? 1u : 0u);
}

// TwoGroups, traced: with d1 done, Side stops at s1 and hides s2, while Default passes d1 and
// stops at d2. Side comes first because s1 is the adventure's first step, which gives s1, d2. In
// WaitBehindOpenTask the wait in Default is held by t1 in Side, so both groups show an open step.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdventureSteps,
    ::testing::Values(
        // The wait counts because every earlier step is done; the pass stops at t2.
        StepCase{"WaitAfterDoneTask", {Task("t1"), Wait(), Task("t2")}, {"t1"}, {}, {"t2"}, false},
        // The wait holds while an earlier step of any group is open (a wait's id is empty).
        StepCase{"WaitBehindOpenTask", {Task("t1", "Side"), Task("t2"), Wait()}, {"t2"}, {}, {"t1", ""}, false},
        // An item met now behind an open task: the track stops at the task.
        StepCase{"ItemBehindOpenTask", {Task("t1"), Item(3)}, {}, {3}, {"t1"}, false},
        // ... in its own group the item counts as done.
        StepCase{"ItemMetInOwnGroup", {Task("t1"), Item(3, "Side")}, {}, {3}, {"t1"}, false},
        StepCase{"ItemNotMetInOwnGroup", {Task("t1"), Item(3, "Side")}, {}, {}, {"t1", "Coffee-3"}, false},
        // Given up: two steps counted in the first pass carry an item no longer held.
        StepCase{"ItemCarriedByCount", {Task("t1"), Item(3), Task("t2")}, {"t1", "t2"}, {}, {}, true},
        // Groups side by side, in the order of their first steps.
        StepCase{"TwoGroups",
                 {Task("s1", "Side"), Task("d1"), Task("s2", "Side"), Task("d2")},
                 {"d1"},
                 {},
                 {"s1", "d2"},
                 false},
        StepCase{"NoSteps", {}, {}, {}, {}, true},
        StepCase{"EmptyEntryCounts", {nullptr, Task("t1")}, {"t1"}, {}, {}, true}),
    [](const ::testing::TestParamInfo<StepCase>& p) { return std::string(p.param.name); });

TEST(AdventureTracker, TheOpenDialogStepIsItsCharactersKnotUntilVisited) {
    auto okiTalk = std::make_shared<Data::AdventureStepDialog>();
    okiTalk->Npc.NpcId = Data::DialogCharacter::Oki;
    okiTalk->DialogId = "OtterOrders02";
    okiTalk->GroupName = "Default";
    Tracker t({Adventure("A", {Activation("SpeakWithOtter"), okiTalk})});
    auto& tracker = t.Start();
    // Behind the activation in its group: not open yet, so Oki keeps his own knot.
    EXPECT_EQ(tracker.ActiveDialogFor(Data::DialogCharacter::Oki), nullptr);
    // Changing the record does nothing by itself; the TaskCompleted call that follows makes the
    // tracker read all records again, not only those of tasks.
    t.tasks->record.ActivatedTasks.push_back("SpeakWithOtter");
    tracker.TaskCompleted();
    // Must be an ASSERT, as the next line dereferences the pointer.
    ASSERT_NE(tracker.ActiveDialogFor(Data::DialogCharacter::Oki), nullptr);
    EXPECT_EQ(*tracker.ActiveDialogFor(Data::DialogCharacter::Oki), "OtterOrders02");
    EXPECT_EQ(tracker.ActiveDialogFor(Data::DialogCharacter::DivevaPc), nullptr);  // someone else's step
    // One visit is enough to close the step. It was the last one, so the adventure ends and Oki
    // has no active dialog any more.
    t.visits->counts["OtterOrders02"] = 1;
    tracker.TaskCompleted();
    EXPECT_EQ(tracker.ActiveDialogFor(Data::DialogCharacter::Oki), nullptr);
}

TEST(AdventureTracker, EachStepKindReadsItsRecord) {
    // Two groups: the dialog stands alone in "B", while activation, island and order set follow
    // one another in the default group. That is why the dialog is open from the start and the
    // island is not.
    Tracker t({Adventure("A", {Activation("SpeakWithOtter"), Dialog("Oki", "OtterOrders02", "B"),
                               Island("Island01", "Scenes/Island01"), Orders("Set1")})});
    auto& tracker = t.Start();
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"SpeakWithOtter", "Oki-OtterOrders02"}));
    const Data::AdventureStepDialog* dialog = nullptr;
    // The step kind is deduced from the pointer, which also receives the open step that was found.
    // The form without an argument, used below, only answers yes or no.
    EXPECT_TRUE(tracker.IsStepActive(dialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DialogId, "OtterOrders02");
    // The order set belongs to the running adventure but is still behind two others, so it does
    // not count as active.
    EXPECT_FALSE(tracker.IsStepActive<Data::AdventureStepOrderSet>());

    t.tasks->record.ActivatedTasks.push_back("SpeakWithOtter");
    t.visits->counts["OtterOrders02"] = 1;
    tracker.TaskCompleted();
    // One call closed both open steps. Group B has no step left and drops out of the list.
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"Island01"}));
    // Standing on the island counts before it is marked explored.
    t.player->record.CurrentLand = 2;
    tracker.TaskCompleted();
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"Set1"}));
    EXPECT_TRUE(tracker.IsStepActive<Data::AdventureStepOrderSet>());
    t.crafting->record.CompletedOrderSetIds.push_back("Set1");
    // A crafting job leaving a queue re-evaluates; one added does not.
    t.bus->Fire(World::UpdateCraftingQueueSignal{Data::BuildingId::None, false, false, {}, 0});
    // The record already names Set1, so the step staying open shows that this signal caused no
    // evaluation. The next one differs only in its third value and closes the step.
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"Set1"}));
    t.bus->Fire(World::UpdateCraftingQueueSignal{Data::BuildingId::None, false, true, {}, 0});
    EXPECT_EQ(t.Running(), "none");
    EXPECT_EQ(t.adventures->saved.CompletedAdventures, (std::set<std::string>{"A"}));
}

TEST(AdventureTracker, ExploredIslandCountsAwayFromIt) {
    // CurrentLand is left at its default, so only the explored list can close the island step. The
    // task behind it keeps the adventure running, which makes the result visible.
    Tracker t({Adventure("A", {Island("Island01", "Scenes/Island01"), Task("t")})});
    t.player->record.ExploredIslands = {"Island01"};
    t.Start();
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"t"}));
}

TEST(AdventureTracker, CompletionMovesToTheNextAndSendsTheClosedStep) {
    Tracker t({Adventure("A", {Task("a1"), Task("a2")}), Adventure("B", {Task("b1")})});
    auto& tracker = t.Start();
    EXPECT_EQ(t.Running(), "A");
    EXPECT_EQ(t.adventures->saved.ActiveAdventureId, "A");
    EXPECT_TRUE(tracker.IsTaskActive("a1"));
    EXPECT_FALSE(tracker.IsTaskActive("a2"));

    t.Complete("a1");
    EXPECT_EQ(t.ClosedEvents(), (std::vector<std::string>{"A/a1"}));
    t.Complete("a2");
    // Completing a2 also ends the adventure within the same call, yet its event must still name A
    // and not B, which is running by then.
    EXPECT_EQ(t.ClosedEvents(), (std::vector<std::string>{"A/a1", "A/a2"}));
    EXPECT_EQ(t.Running(), "B");
    EXPECT_EQ(t.adventures->saved.ActiveAdventureId, "B");
    EXPECT_EQ(t.adventures->saved.CompletedAdventures, (std::set<std::string>{"A"}));
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"b1"}));
}

TEST(AdventureTracker, StepsDoneBeforeTheProcessSendNothing) {
    Tracker t({Adventure("A", {Task("a1"), Task("a2"), Task("a3")})});
    t.Start();
    t.Complete("a1");
    ASSERT_EQ(t.ClosedEvents(), (std::vector<std::string>{"A/a1"}));
    // The next process: a2 was completed while the game was away.
    t.tasks->record.CompletedTasksHash.insert("a2");
    // An event needs a step that this tracker has itself seen open. The new one finds a1 and a2
    // done at its first evaluation, so it goes straight to a3 and sends nothing.
    t.Restart();
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"a3"}));
    EXPECT_TRUE(t.ClosedEvents().empty());
    // A dialog step with nothing new closes nothing.
    t.bus->Fire(Tasks::DialogStepSignal{});
    EXPECT_TRUE(t.ClosedEvents().empty());
}

TEST(AdventureTracker, FinishedAdventuresInARowCompleteInOneCall) {
    Tracker t({Adventure("A", {}), Adventure("B", {Task("b")}), Adventure("C", {Task("c")})});
    t.tasks->record.CompletedTasksHash = {"b"};
    // A has no steps and B's only step is done, so this one call records both and stops at C, the
    // first with something open.
    t.Start();
    EXPECT_EQ(t.Running(), "C");
    EXPECT_EQ(t.adventures->saved.CompletedAdventures, (std::set<std::string>{"A", "B"}));
    // Every adventure done: none runs, nothing is logged as an error.
    TestSupport::LogCapture log;
    // The capture begins after Start, so it covers just the completion of the last adventure.
    t.Complete("c");
    EXPECT_EQ(t.Running(), "none");
    EXPECT_TRUE(t.Open().empty());
    EXPECT_EQ(t.adventures->saved.ActiveAdventureId, "");
    // Running out of adventures is a normal end. A saved id that matches no adventure also leaves
    // none running, but that case logs an error.
    EXPECT_EQ(log.CountFrom(Engine::LogLevel::Warning), 0);
}

TEST(AdventureTracker, SavedIdOfNoAdventureRunsNone) {
    Tracker t({Adventure("A", {Task("a")})});
    t.adventures->record.ActiveAdventureId = "Gone";
    TestSupport::LogCapture log;
    // The log capture has to exist already, because the error is written during this call.
    t.Start();
    EXPECT_EQ(t.Running(), "none");
    EXPECT_TRUE(t.Open().empty());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Could not determine current adventure"));
    EXPECT_EQ(t.adventures->record.ActiveAdventureId, "Gone");  // kept: nothing is lost
}

TEST(AdventureTracker, SavedIdFindsAnAdventureOfAnyVariant) {
    Tracker t({Adventure("A", {Task("a")})}, {Adventure("O", {Task("o")})});
    // "O" belongs to the variant "Other" while "Cafe" is current, so the search for a saved id
    // must reach beyond the current variant.
    t.adventures->record.ActiveAdventureId = "O";
    t.Start();
    EXPECT_EQ(t.Running(), "O");
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"o"}));
}

TEST(AdventureTracker, RemoteVariantUnlessForced) {
    {
        Tracker t({Adventure("A", {Task("a")})}, {Adventure("O", {Task("o")})});
        t.settings->variant = "Other";
        t.Start();
        EXPECT_EQ(t.config->CurrentVariant, "Other");
        EXPECT_EQ(t.Running(), "O");
        // "Other" lists one location, so the islands changed together with the adventures.
        EXPECT_EQ(t.config->Islands().size(), 1u);
    }
    {
        Tracker t({Adventure("A", {Task("a")})}, {Adventure("O", {Task("o")})});
        // With the variant forced, the remote name is ignored although it is a valid one.
        t.config->ForceVariant = true;
        t.settings->variant = "Other";
        t.Start();
        EXPECT_EQ(t.config->CurrentVariant, "Cafe");
        EXPECT_EQ(t.Running(), "A");
    }
}

TEST(AdventureTracker, RemoteVariantOfNoNameKeepsTheIslands) {
    Tracker t({Adventure("A", {Task("a")})});
    t.settings->variant = "Nonsense";
    TestSupport::LogCapture log;
    t.Start();
    EXPECT_EQ(t.config->CurrentVariant, "Cafe");
    // All three locations of "Cafe" are still there: an unknown name must not replace the variant
    // and leave the game without islands.
    EXPECT_EQ(t.config->Islands().size(), 3u);
    EXPECT_EQ(t.Running(), "A");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Nonsense"));
}

TEST(AdventureTracker, TestOverrideIsUsedOnce) {
    Tracker t({Adventure("A", {Task("a")}), Adventure("B", {Task("b")})});
    // Names the second adventure, so that B running cannot be the usual choice of the first
    // unfinished one.
    t.testIsland->AdventureOverride = Engine::Value::Scalar("B");
    auto& tracker = t.Start();
    EXPECT_EQ(t.Running(), "B");
    EXPECT_EQ(t.adventures->saved.ActiveAdventureId, "B");
    EXPECT_TRUE(t.testIsland->AdventureOverride.IsNull());
    // The override is gone by now, so this evaluation shows that B stays active without it and the
    // tracker does not fall back to A.
    tracker.TaskCompleted();
    EXPECT_EQ(t.Running(), "B");
}

// The shipped adventure: Oki's errand opens its steps in turn, the coffee on the side.
TEST(AdventureTracker, ShrineIslandOpensItsStepsInTurnAcrossTwoGroups) {
    Tracker t({});
    // Replaces the config built by the constructor and must come before Start. The ids, groups and
    // order expected below are those of the content file, so a change to the steps there has to be
    // matched here.
    t.config = Data::ReadAdventureConfig(Engine::LoadYamlFile(PF_CONTENT_DIR "/Data/ChapterConfig.yaml"));
    auto& tracker = t.Start();
    ASSERT_EQ(t.Running(), "Adventure01-ShrineIsland");
    // One open step for each group. Coffee-3 stays second through the whole walk, as its group
    // starts later.
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"SpeakWithOtter", "Coffee-3"}));

    t.tasks->record.ActivatedTasks.push_back("SpeakWithOtter");
    tracker.TaskCompleted();
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"Oki-OtterOrders02", "Coffee-3"}));
    t.visits->counts["OtterOrders02"] = 1;
    // The visit count is already 1 here, so the signal alone must be enough to close the dialog
    // step.
    t.bus->Fire(Tasks::DialogStepSignal{});
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"Cafe-Zone01-03CafeKitchen-001CleanDebris", "Coffee-3"}));
    t.Complete("Cafe-Zone01-03CafeKitchen-001CleanDebris");
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"Island01", "Coffee-3"}));
    t.player->record.CurrentLand = 2;  // sailed over
    tracker.TaskCompleted();
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"ShrineTask-Island01", "Coffee-3"}));
    t.Complete("ShrineTask-Island01");
    // The wait is passed at once: every step before it is done.
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"Coffee-3"}));
    // The coffee is the last step still open, so meeting it now ends the adventure as well.
    t.board->held = {3};
    tracker.TaskCompleted();
    EXPECT_EQ(t.Running(), "none");
    EXPECT_EQ(t.adventures->saved.CompletedAdventures, (std::set<std::string>{"Adventure01-ShrineIsland"}));
    // Six events in the order the steps closed. The wait adds none: it was passed within the
    // evaluation that reached it and so was never listed as open.
    EXPECT_EQ(
        t.ClosedEvents(),
        (std::vector<std::string>{
            "Adventure01-ShrineIsland/SpeakWithOtter", "Adventure01-ShrineIsland/Oki-OtterOrders02",
            "Adventure01-ShrineIsland/Cafe-Zone01-03CafeKitchen-001CleanDebris", "Adventure01-ShrineIsland/Island01",
            "Adventure01-ShrineIsland/ShrineTask-Island01", "Adventure01-ShrineIsland/Coffee-3"}));
}

TEST(AdventureTracker, DisposeStopsListening) {
    Tracker t({Adventure("A", {Task("a"), Task("b")})});
    auto& tracker = t.Start();
    tracker.Dispose();
    // The record does change here, but no tracker hears the signal. Open therefore still returns
    // the list from before Dispose, with "a" in it.
    t.Complete("a");
    EXPECT_EQ(t.Open(), (std::vector<std::string>{"a"}));
}

}  // namespace
