// The island set: each of its nineteen tutorials builds its phase (in a test container, as the
// runner would build it) with its steps each named once; none is registered in a live group, so
// none is offered and none reaches the progress record; were the set bound, the runner would keep
// the second version of each of its three twice-written tutorials. And the skips and completions
// the island's players meet, read off the built steps against the records they watch.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RunnerWorld.h"
#include "TriggerWorld.h"
#include "data/records/TaskState.h"
#include "platform/engine/GameObject.h"
#include "tutorial/actions/TutorialHolds.h"
#include "tutorial/definitions/island/IIslandTutorialSettings.h"
#include "tutorial/definitions/island/IslandTutorialSet.h"
#include "tutorial/definitions/island/RepairGardenTutorial.h"
#include "tutorial/definitions/island/RepairGeneralStoreTutorial.h"
#include "tutorial/definitions/island/UnlockZone1Tutorial.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/LiveTutorials.h"
#include "world/camera/InputManager.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Tutorial;
using TutorialTest::TriggerWorld;
using TT = Data::TileType;

class Settings final : public Island::IIslandTutorialSettings {
public:
    std::string MovePromptText() override { return "Tap and drag a bit to move to the highlighted location"; }
};

// The island set in a container of its own over the trigger world's records and doubles, with
// the factory holders filled as the runner fills them.
struct IslandWorld {
    IslandWorld() {
        island.SetRuntime(&w.runtime);
        island.Bind<Actions>().AsSingle();
        island.Bind<TutorialHolds>().AsSingle();
        island.Bind<Island::IIslandTutorialSettings>().FromInstance(std::make_shared<Settings>());
        Island::IslandTutorialSet::Bind(island);
        island.Start();
        island.Resolve<Actions>()->Store(island);
        definitions = island.ResolveAll<TutorialDefinition>();
    }
    TutorialPhase& Phase(const std::string& name, int version = 1) {
        for (auto& d : definitions)
            if (d->Name() == name && d->Version() == version) return d->Phase();
        throw std::runtime_error("no island tutorial " + name);
    }
    TutorialStep& Step(const std::string& phase, const std::string& step, int version = 1) {
        auto& p = Phase(phase, version);
        const int i = p.IndexOf(step);
        if (i < 0) throw std::runtime_error(phase + " has no step " + step);
        return p.StepAt(static_cast<std::size_t>(i));
    }
    // The names of the steps whose skip condition holds now.
    std::vector<std::string> Skipped(const std::string& phase, int version = 1) {
        std::vector<std::string> names;
        auto& p = Phase(phase, version);
        for (std::size_t i = 0; i < p.StepCount(); ++i)
            if (p.StepAt(i).IsSkipped()) names.push_back(p.StepAt(i).Name());
        return names;
    }
    void Complete(const std::string& task) { w.Tasks().CompletedTasksHash.insert(task); }
    // A tagged object, active or not.
    void Tagged(const std::string& tag, bool active) {
        auto& object = w.scene->CreateObject(tag);
        object.SetActive(active);
        w.tags->objects[tag] = &object;
    }

    TriggerWorld w;
    Di::Container island{"IslandTutorials", &w.game};
    std::vector<std::shared_ptr<TutorialDefinition>> definitions;
};

// ---- Every phase builds ----

struct PhaseCase {
    const char* name;  // the phase's
    int version;
    std::size_t steps;
    bool popups;
};

TEST(IslandTutorialSet, EveryPhaseBuildsItsStepsEachNamedOnce) {
    // Legend: phase name, version, number of steps, whether popups may show while it runs.
    const std::vector<PhaseCase> table = {
        {"NewPlayer", 1, 42, false},         {"RepairGeneralStore", 1, 46, true},
        {"RepairGeneralStore", 2, 42, true}, {"RepairGarden", 1, 73, true},
        {"RepairGarden", 2, 42, true},       {"UnlockZone1", 1, 31, true},
        {"UnlockZone1", 2, 29, true},        {"Crafting", 1, 4, true},
        {"ProducerUpgrade", 1, 4, true},     {"HouseExplainTutorial", 1, 1, true},
        {"HouseIntroTutorial", 1, 2, true},  {"RepairBakery", 1, 2, true},
        {"RepairBlacksmith", 1, 2, true},    {"RepairSorcerer", 1, 2, true},
        {"RepairTailor", 1, 2, true},        {"RescueDeerTutorial", 1, 1, true},
        {"RescueSprite", 1, 1, true},        {"ResearchNode", 1, 2, false},
        {"UpgradeGeneralStore", 1, 1, true},
    };
    IslandWorld world;
    ASSERT_EQ(world.definitions.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        auto& d = *world.definitions[i];
        const auto& row = table[i];
        SCOPED_TRACE(row.name + std::string(":") + std::to_string(row.version));
        ASSERT_NO_THROW(d.Phase());
        EXPECT_EQ(d.Name(), row.name);
        EXPECT_EQ(d.Version(), row.version);
        EXPECT_EQ(d.Priority(), 0);
        EXPECT_FALSE(d.IsRepeatable());
        EXPECT_EQ(d.Phase().IsPopupAllowed(), row.popups);
        ASSERT_EQ(d.Phase().StepCount(), row.steps);
        std::set<std::string> names;
        for (std::size_t s = 0; s < row.steps; ++s) names.insert(d.Phase().StepAt(s).Name());
        EXPECT_EQ(names.size(), row.steps);
    }
}

TEST(IslandTutorialSet, EachVersionKeepsItsOwnSteps) {
    IslandWorld world;
    EXPECT_GE(world.Phase("UnlockZone1", 1).IndexOf("MergeToGiantSpong"), 0);
    EXPECT_GE(world.Phase("UnlockZone1", 2).IndexOf("MergeToGiantSponge"), 0);
    EXPECT_EQ(world.Phase("RepairGeneralStore", 1).StepAt(0).Name(), "Walk1");
    EXPECT_EQ(world.Phase("RepairGeneralStore", 2).StepAt(0).Name(), "HighlightChest1");
    EXPECT_EQ(world.Phase("RepairGarden", 2).IndexOf("MoveSuvi"), 2);
    EXPECT_EQ(world.Phase("RepairGarden", 1).IndexOf("MoveSuvi"), -1);
}

// ---- Never registered, never offered, never recorded ----

TEST(IslandTutorialSet, NoneIsRegisteredInTheLiveGroupOrAnyOther) {
    for (const auto group : {kLiveGroup, Island::kIslandGroup})
        for (const auto& e : LiveTutorials::Global().Group(group))
            EXPECT_EQ(e.file.find("definitions/island/"), std::string::npos) << e.file << ":" << e.line;
    EXPECT_TRUE(LiveTutorials::Global().Group(Island::kIslandGroup).empty());
}

// The runner's world with every island tutorial's first step free to start: the start tasks
// done. (The first new-player step starts at once anyway.)
void PrimeIsland(TutorialTest::RunnerWorld& world, std::shared_ptr<TutorialTest::MemoryRecord<Data::TaskState>> tasks) {
    for (const char* task :
         {"Hub-Zone02-01Unlock-001UnlockZone", "Hub-Zone02-02GenStore-006GeneralStoreRepair02",
          "Hub-Zone01-01Intro-004TradingPostRepair02", "ShrineTask-Island03", "Hub-Zone04-01Unlock-001UnlockZone",
          "Hub-Zone03-03Hut-004HutConstruct03", "Hub-Zone07-02BuildBakery-003RescueBear",
          "Hub-Zone04-02BuildSmith-002RescueSquirrel", "Hub-Zone03-02BuildSpire-003RescueDog",
          "Hub-Zone12-02BuildTailor-001RescueDeer", "Hub-Zone03-02BuildSpire-002ClearDebris",
          "Island02-Zone01-01Shrine-008ClearShrine", "Hub-Zone04-02BuildSmith-008UpgradeGeneralStore"})
        tasks->record.CompletedTasksHash.insert(task);
    world.game.Bind<Framework::Data::ISaveManager<Data::TaskState>>().FromInstance(tasks);
    world.game.Bind<Island::IIslandTutorialSettings>().FromInstance(std::make_shared<Settings>());
    world.game.Bind<TutorialHolds>().AsSingle();
}

// Whether anything of the island set is in the record: a phase name only the set has, or a step
// only its new-player tutorial has.
bool RecordHoldsIslandWork(const TutorialState& s) {
    const std::set<std::string> islandOnly = {
        "RepairGeneralStore",   "RepairGarden",       "UnlockZone1",  "Crafting",         "ProducerUpgrade",
        "HouseExplainTutorial", "HouseIntroTutorial", "RepairBakery", "RepairBlacksmith", "RepairSorcerer",
        "RepairTailor",         "RescueDeerTutorial", "RescueSprite", "ResearchNode",     "UpgradeGeneralStore"};
    auto island = [&](const std::string& phaseString) {
        return islandOnly.count(TutorialState::ParsePhaseAndVersion(phaseString).first.value_or("")) > 0;
    };
    for (const auto& p : s.TutorialPhasesStarted)
        if (island(p)) return true;
    for (const auto& p : s.TutorialPhasesCompleted)
        if (island(p)) return true;
    for (const auto& [phase, steps] : s.TutorialStepsCompleted)
        for (const auto& step : steps)
            if (island(phase) || step == "PostCutscene" || step == "FoxAnimation") return true;
    return (s.CurrentTutorialPhaseName && islandOnly.count(*s.CurrentTutorialPhaseName)) ||
           s.CurrentTutorialStepName == "Delay";
}

TEST(IslandTutorialSet, UnboundNoneReachesTheProgressRecord) {
    // An island where every island tutorial could start, with none of them bound (the game binds
    // the live group only, which holds none of them: above); the control below shows that the
    // same island, with the set bound, records it.
    TutorialTest::RunnerWorld unbound({});
    PrimeIsland(unbound, std::make_shared<TutorialTest::MemoryRecord<Data::TaskState>>());
    unbound.Start();
    unbound.Seconds(3);
    for (const auto& d : unbound.Runner().LatestTutorialDefinitions())
        EXPECT_EQ(dynamic_cast<Island::IslandTutorial*>(d.get()), nullptr) << d->Name();
    EXPECT_FALSE(RecordHoldsIslandWork(unbound.State()));

    TutorialTest::RunnerWorld bound({});
    PrimeIsland(bound, std::make_shared<TutorialTest::MemoryRecord<Data::TaskState>>());
    Island::IslandTutorialSet::Bind(bound.game);
    bound.State().TutorialPhasesStarted = {"NewPlayer:1"};
    bound.State().TutorialPhasesCompleted = {"NewPlayer:1"};
    bound.Start();
    bound.Seconds(3);
    EXPECT_TRUE(RecordHoldsIslandWork(bound.State()));
}

TEST(IslandTutorialSet, BoundTheRunnerWouldKeepTheSecondVersions) {
    TutorialTest::RunnerWorld world({});
    auto tasks = std::make_shared<TutorialTest::MemoryRecord<Data::TaskState>>();
    tasks->record.CompletedTasksHash.insert("Hub-Zone02-01Unlock-001UnlockZone");
    world.game.Bind<Framework::Data::ISaveManager<Data::TaskState>>().FromInstance(tasks);
    world.game.Bind<Island::IIslandTutorialSettings>().FromInstance(std::make_shared<Settings>());
    world.game.Bind<TutorialHolds>().AsSingle();
    Island::IslandTutorialSet::Bind(world.game);
    world.State().TutorialPhasesStarted = {"NewPlayer:1"};
    world.State().TutorialPhasesCompleted = {"NewPlayer:1"};
    world.Start();

    const auto& latest = world.Runner().LatestTutorialDefinitions();
    EXPECT_EQ(latest.size(), 16u);
    std::set<std::string> names;
    for (const auto& d : latest) {
        names.insert(d->Name());
        EXPECT_EQ(dynamic_cast<Island::RepairGeneralStoreTutorial*>(d.get()), nullptr);
        EXPECT_EQ(dynamic_cast<Island::RepairGardenTutorial*>(d.get()), nullptr);
        EXPECT_EQ(dynamic_cast<Island::UnlockZone1Tutorial*>(d.get()), nullptr);
        if (d->Name() == "RepairGeneralStore" || d->Name() == "RepairGarden" || d->Name() == "UnlockZone1") {
            EXPECT_EQ(d->Version(), 2) << d->Name();
        }
    }
    EXPECT_EQ(names.size(), latest.size());

    // The general store's unlock is done: its second version starts.
    world.Seconds(1);
    EXPECT_EQ(world.State().TutorialPhasesStarted, (std::vector<std::string>{"NewPlayer:1", "RepairGeneralStore:2"}));
    EXPECT_EQ(world.State().CurrentTutorialPhaseVersion, 2);
    EXPECT_EQ(world.State().CurrentTutorialStepName, "HighlightChest1");
}

// ---- What the island's players meet ----

TEST(IslandTutorialSet, TheRescueDialogsAreSkippedOnceTheSecondShrineIsDone) {
    IslandWorld world;
    EXPECT_FALSE(world.Step("RescueDeerTutorial", "DeerIntro01").IsSkipped());
    EXPECT_FALSE(world.Step("RescueSprite", "ActivateSprite").IsSkipped());
    world.Complete("ShrineTask-Island02");
    EXPECT_TRUE(world.Step("RescueDeerTutorial", "DeerIntro01").IsSkipped());
    EXPECT_TRUE(world.Step("RescueSprite", "ActivateSprite").IsSkipped());
    EXPECT_EQ(world.Step("RescueDeerTutorial", "DeerIntro01").DialogName(), "DeerIntro01");
    EXPECT_EQ(world.Step("RescueSprite", "ActivateSprite").DialogName(), "IslandSpriteStart");
}

TEST(IslandTutorialSet, TheHouseIsExplainedOnlyToAPlayerWithoutADecoration) {
    IslandWorld world;
    auto& step = world.Step("HouseExplainTutorial", "HouseDialog01");
    EXPECT_FALSE(step.IsSkipped());
    world.w.Player().HasPlacedDecoration = true;
    EXPECT_TRUE(step.IsSkipped());
}

TEST(IslandTutorialSet, TheHutsLastTaskSkipsTheWholeTripButTheArrivalDialog) {
    IslandWorld world;
    EXPECT_TRUE(world.Skipped("UnlockZone1", 2).empty());
    world.Complete("Island00-Zone01-01Hut-003BuildingHouseRepair02");
    const std::vector<std::string> trip = {
        "TapTravelPoint",         "TapExploreButton", "TapVisitButton",     "Inventory2",
        "Tap Tool Kit2",          "CloseInventory2",  "OpenTask2",          "CompleteTask2",
        "HighlightChest1",        "Inventory3",       "MergeToGiantSponge", "KeepMerging",
        "CloseInventory3",        "OpenTask3",        "CompleteTask3",      "Inventory4",
        "Tap Tool Cleaning Kit1", "CloseInventory4",  "OpenTask4",          "CompleteTask4"};
    EXPECT_EQ(world.Skipped("UnlockZone1", 2), trip);
    const std::vector<std::string> firstTrip = {"Walk1",
                                                "HideCircle1",
                                                "TapTravelPoint",
                                                "TapExploreButton",
                                                "TapVisitButton",
                                                "Inventory2",
                                                "Tap Tool Kit2",
                                                "CloseInventory2",
                                                "OpenTask2",
                                                "CompleteTask2",
                                                "HighlightChest1",
                                                "Inventory3",
                                                "MergeToGiantSpong",
                                                "KeepMerging",
                                                "CloseInventory3",
                                                "OpenTask3",
                                                "CompleteTask3",
                                                "Inventory4",
                                                "Tap Tool Cleaning Kit1",
                                                "CloseInventory4",
                                                "OpenTask4",
                                                "CompleteTask4"};
    EXPECT_EQ(world.Skipped("UnlockZone1", 1), firstTrip);
}

TEST(IslandTutorialSet, ToolsAlreadyHeldSkipTheirBoardSteps) {
    IslandWorld world;
    // Two level-0 tools skip the dock's merge; a level-1 tool skips its board too.
    world.w.board->tiles = {{TT::Tools, 0, {0, 0}}, {TT::Tools, 0, {1, 0}}};
    EXPECT_EQ(world.Skipped("UnlockZone1", 2),
              (std::vector<std::string>{"MergeToSaw1", "Inventory2", "Tap Tool Kit2"}));
    world.w.board->tiles = {{TT::Tools, 1, {0, 0}}};
    EXPECT_EQ(world.Skipped("UnlockZone1", 2), (std::vector<std::string>{"Inventory1", "MergeToSaw1"}));
    // A level-2 tool skips the beach's last board and merge.
    world.w.board->tiles = {{TT::Tools, 2, {0, 0}}};
    EXPECT_EQ(world.Skipped("NewPlayer"), (std::vector<std::string>{"Inventory4", "MergeAxe"}));
    // A sponge skips the general store's second board and merge.
    world.w.board->tiles = {{TT::Cleaning, 0, {0, 0}}};
    EXPECT_EQ(world.Skipped("RepairGeneralStore", 2),
              (std::vector<std::string>{"GenerateSpongeInventory", "GenerateSponge"}));
}

TEST(IslandTutorialSet, ATaskDoneElsewhereCompletesItsStepsButTheBoardMustStillClose) {
    IslandWorld world;
    world.Tagged("MergeArea", true);
    world.Tagged("TaskView", false);
    const std::string t1 = "Hub-Zone01-01Intro-001LeaveBeach";
    // The board is open, so the board step is complete already; the others wait on the task.
    const std::vector<std::string> waiting = {"MergeToLareKnife1", "MergeToSaw", "OpenTask1", "CompleteTask1"};
    EXPECT_TRUE(world.Step("NewPlayer", "Inventory").IsCompleted());
    for (const auto& s : waiting) EXPECT_FALSE(world.Step("NewPlayer", s).IsCompleted()) << s;
    world.Complete(t1);
    for (const auto& s : waiting) EXPECT_TRUE(world.Step("NewPlayer", s).IsCompleted()) << s;
    EXPECT_FALSE(world.Step("NewPlayer", "CloseInventory").IsCompleted());
    world.w.tags->objects["MergeArea"]->SetActive(false);
    EXPECT_TRUE(world.Step("NewPlayer", "CloseInventory").IsCompleted());
}

TEST(IslandTutorialSet, TheGeneralStoresAxeStepCompletesWhileALevel3ToolIsHeld) {
    IslandWorld world;
    auto& step = world.Step("RepairGeneralStore", "MergeToAxeComplete1", 2);
    EXPECT_FALSE(step.IsCompleted());
    world.w.board->tiles = {{TT::Tools, 3, {0, 0}}};
    EXPECT_TRUE(step.IsCompleted());
}

TEST(IslandTutorialSet, TheStepsThatDoNotSaveAreTheShapesThatSaySo) {
    IslandWorld world;
    auto saves = [&](const std::string& phase, int version) {
        std::vector<std::string> skipping;
        auto& p = world.Phase(phase, version);
        for (std::size_t i = 0; i < p.StepCount(); ++i)
            if (p.StepAt(i).SkipSaving()) skipping.push_back(p.StepAt(i).Name());
        return skipping;
    };
    EXPECT_EQ(saves("UnlockZone1", 2),
              (std::vector<std::string>{"Inventory1", "OpenTask1", "Inventory2", "OpenTask2", "Inventory3",
                                        "KeepMerging", "OpenTask3", "Inventory4", "OpenTask4", "OpenTask5"}));
    EXPECT_EQ(saves("NewPlayer", 1),
              (std::vector<std::string>{"TaskCardHighlight", "Inventory", "OpenTask1", "Inventory2", "OpenTask2",
                                        "Inventory3", "OpenTask3", "Inventory4", "OpenTask4"}));
    EXPECT_EQ(saves("HouseIntroTutorial", 1), (std::vector<std::string>{"HouseDialog02"}));
}

}  // namespace
