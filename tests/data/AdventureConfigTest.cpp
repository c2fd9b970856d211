// The adventure configuration ("ChapterConfig"): its reader, the step kinds' ids and labels, the
// variant in force, and the shipped file.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "data/AdventureConfig.h"
#include "platform/base/Log.h"

namespace {

using namespace Pebblefen;

// Turns YAML text into an adventure configuration and checks what the reader made of it. Most
// tests read the shared two-variant text below, then look at the steps, the island list or the
// effect of switching variants. Broken texts go through the same helper and must end in a data
// error that carries the source name given here. The last test reads the shipped file instead, and
// so fixes the order and values of its islands and the steps of its one adventure.
std::shared_ptr<Data::AdventureConfig> Read(const std::string& yaml) {
    return Data::ReadAdventureConfig(Engine::ParseYaml(yaml, "ChapterConfig.yaml"));
}

// Two variants; Cafe's one adventure has a step of every kind.
const char* kConfig = R"(
CurrentVariant: Cafe
Variants:
  Cafe:
    AvailableLocations:
      - {AssetName: Home, IslandName: Home, IslandScene: Scenes/GameHub}
      - {IslandName: Reef, IslandScene: Scenes/Island01, UnlockCost: 3, ShowInTravelList: true}
    Adventures:
      - AssetName: ToTheReef
        Steps:
          - {Kind: AdventureStepTask, Task: Cafe-001Door}
          - {Kind: AdventureStepTask, Task: {CachedName: Cafe-002Grid, IsGridTask: true}}
          - {Kind: AdventureStepAwaitActivation, ActivationId: Cafe-003Shed, GroupName: Side}
          - {Kind: AdventureStepWaitForPrevious}
          - {Kind: AdventureStepIsland, Island: Reef}
          - {Kind: AdventureStepOrderSet, OrderSet: OrderSet02}
          - {Kind: AdventureStepOrderSet, OrderSet: OrderSet02, OrderId: Dynamic7}
          - {Kind: AdventureStepDialog, Npc: {NpcId: Customer1Npc, Name: Pip}, DialogId: Hello}
          - {Kind: AdventureStepItem, Requirement: {requirementType: Currency, currency: Gems, qtyNeeded: 3}}
          - {Kind: AdventureStepItem, Requirement: {type: Coffee, level: 2, qtyNeeded: 1}}
  Beach:
    AvailableLocations:
      - {IslandName: Dunes, IslandScene: Scenes/Island3}
)";

// The index is the step's position in Cafe's adventure above, so adding or moving a step there
// shifts the cases that follow it.
struct StepCase {
    std::size_t index;
    const char* label;
    const char* id;
};
class AdventureStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(AdventureStepTest, EachKindHasItsLabelAndId) {
    // Kept in a local for the whole test, since the steps below are a reference into it.
    auto config = Read(kConfig);
    const auto& steps = config->Current().Adventures.at(0).Steps;
    // Stops the test here when the text has too few steps; indexing past the end would be
    // undefined.
    ASSERT_LT(GetParam().index, steps.size());
    EXPECT_EQ(steps[GetParam().index]->Label(), GetParam().label);
    EXPECT_EQ(steps[GetParam().index]->Id(), GetParam().id);
}

// Ids are put together by kind. A dialog joins the character's Name, not its NpcId, with the
// dialog: Pip-Hello. A currency item ends in its quantity (Gems-3), while a merge item ends in its
// level (Coffee-2, though one is needed). An order step uses its OrderId when it has one, else the
// order set. A waiting step has an empty id.
INSTANTIATE_TEST_SUITE_P(Kinds, AdventureStepTest,
                         ::testing::Values(StepCase{0, "Task", "Cafe-001Door"}, StepCase{1, "Task", "Cafe-002Grid"},
                                           StepCase{2, "AwaitActivation", "Cafe-003Shed"},
                                           StepCase{3, "WaitForPrevious", ""}, StepCase{4, "IslandTravel", "Reef"},
                                           StepCase{5, "OrderSet", "OrderSet02"}, StepCase{6, "OrderSet", "Dynamic7"},
                                           StepCase{7, "Dialog", "Pip-Hello"}, StepCase{8, "Item", "Gems-3"},
                                           StepCase{9, "Item", "Coffee-2"}));

TEST(AdventureConfigTest, IslandStepsCarryTheIslandOfTheirVariant) {
    auto config = Read(kConfig);
    const auto& adventure = config->Current().Adventures.at(0);
    // The step's text holds just the name Reef; the reader looks it up among the variant's
    // AvailableLocations and fills in the scene and cost found there.
    const Data::AdventureStepIsland* step = adventure.FindIslandStep("Reef");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Island.IslandScene, "Scenes/Island01");
    EXPECT_EQ(step->Island.UnlockCost, 3);
    // Home is a location of the variant, but no step travels to it, so the search gives null.
    EXPECT_EQ(adventure.FindIslandStep("Home"), nullptr);
}

TEST(AdventureConfigTest, GroupsAndDefaults) {
    auto config = Read(kConfig);
    const auto& adventure = config->Current().Adventures.at(0);
    // The first step names no group and falls into Default, while the third gives Side itself.
    EXPECT_EQ(adventure.Steps[0]->GroupName, "Default");
    EXPECT_EQ(adventure.Steps[2]->GroupName, "Side");
    // The text sets no name for the adventure, so it takes its AssetName.
    EXPECT_EQ(adventure.Name, "ToTheReef");
    EXPECT_FALSE(config->ForceVariant);

    // Built in code, without the reader. A missing prerequisite is the word None, not an empty
    // string, so code that tests for one must compare with that word.
    const Data::AdventureData fresh;
    EXPECT_EQ(fresh.PrerequisiteTaskId, "None");
    EXPECT_EQ(fresh.PrerequisiteTaskId2, "None");
    EXPECT_TRUE(fresh.Steps.empty());
    EXPECT_TRUE(fresh.Rewards.empty());
    EXPECT_EQ(Data::AdventureStepWaitForPrevious().GroupName, "Default");
}

// The colour is worked out from the task's definition: teal unless something marks it out. Kinds
// without a colour of their own answer with no value.
TEST(AdventureConfigTest, TaskStepsArePurpleForGridIslandAndMagicTasks) {
    Data::StoryTaskDefinition plain;
    EXPECT_EQ(Data::AdventureStepTask(plain).EditorColor(), Data::AdventureStepTask::teal);
    Data::StoryTaskDefinition grid = plain;
    grid.IsGridTask = true;
    EXPECT_EQ(Data::AdventureStepTask(grid).EditorColor(), Data::AdventureStepTask::purple);
    Data::StoryTaskDefinition magic = plain;
    Data::TaskRequirement cost;
    // Both fields matter here: the requirement has to be a currency cost, and that currency has to
    // be Magic.
    cost.requirementType = Data::RequirementType::Currency;
    cost.currency = Data::CurrencyType::Magic;
    magic.TaskRequirements = {cost};
    EXPECT_EQ(Data::AdventureStepTask(magic).EditorColor(), Data::AdventureStepTask::purple);
    EXPECT_EQ(Data::AdventureStepWaitForPrevious().EditorColor(), std::nullopt);
}

TEST(AdventureConfigTest, IslandsAreTheLocationsOfTheVariantInForce) {
    auto config = Read(kConfig);
    // The list keeps the order of the text, Home and then Reef.
    ASSERT_EQ(config->Islands().size(), 2u);
    EXPECT_EQ(config->Islands()[1].AssetName, "Reef");  // named after the island when not given

    // True means the variant was switched. The next call to Islands already follows it, so a
    // reference taken from the earlier list should not be kept across the switch.
    EXPECT_TRUE(config->ApplyRemoteVariant("Beach"));
    ASSERT_EQ(config->Islands().size(), 1u);
    EXPECT_EQ(config->Islands()[0].IslandName, "Dunes");

    // Writing the field directly skips the check that ApplyRemoteVariant makes, so the unknown
    // name is noticed when the islands are asked for, as an exception.
    config->CurrentVariant = "Lost";
    EXPECT_THROW((void)config->Islands(), std::out_of_range);
}

TEST(AdventureConfigTest, AForcedVariantIgnoresTheRemoteOne) {
    auto config = Read(kConfig);
    config->ForceVariant = true;
    // Beach is a listed variant, so the refusal comes from the force flag alone, and the two
    // islands of Cafe stay.
    EXPECT_FALSE(config->ApplyRemoteVariant("Beach"));
    EXPECT_EQ(config->Islands().size(), 2u);
}

TEST(AdventureConfigTest, ARemoteVariantThatIsNotListedKeepsTheOneInForce) {
    auto config = Read(kConfig);
    // The quiet switch outlives this test unless it is set back. The check between the two calls
    // is an EXPECT, which goes on after a failure, so the reset is still reached.
    Engine::Log::SetQuiet(true);
    EXPECT_FALSE(config->ApplyRemoteVariant("Mountains"));
    Engine::Log::SetQuiet(false);
    EXPECT_EQ(config->CurrentVariant, "Cafe");
}

// The problem is a fragment to be found in the error's message, not the whole text; the name
// becomes part of the test's name.
struct BadCase {
    const char* name;
    const char* yaml;
    const char* problem;
};
class AdventureConfigErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(AdventureConfigErrorTest, RefusesContentThatDoesNotFit) {
    try {
        Read(GetParam().yaml);
        // Reached when the read did not throw. An exception of another type is not caught below,
        // and the test framework reports it as a failure.
        FAIL() << "read a config that does not fit";
    } catch (const Engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().problem), std::string::npos) << e.what();
        // The message must also say which source it came from; the name is the one the Read helper
        // passes to the parser.
        EXPECT_NE(std::string(e.what()).find("ChapterConfig.yaml:"), std::string::npos) << e.what();
    }
}

// In IslandTwice the first location has no AssetName and takes R from its IslandName, and the
// second gives R as its AssetName. They clash on the asset name although their island names, R and
// S, differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdventureConfigErrorTest,
    ::testing::Values(
        BadCase{"CurrentVariantNotListed", "CurrentVariant: Cafe\nVariants:\n  Beach: {}\n",
                "'Cafe' is not one of Variants"},
        BadCase{
            "UnknownKind",
            "CurrentVariant: A\nVariants:\n  A:\n    Adventures:\n      - AssetName: X\n        Steps: [{Kind: Jump}]\n",
            "'Jump' is not an adventure step kind"},
        BadCase{"IslandNotInTheVariant",
                "CurrentVariant: A\nVariants:\n  A:\n    Adventures:\n      - AssetName: X\n"
                "        Steps: [{Kind: AdventureStepIsland, Island: Atlantis}]\n",
                "'Atlantis' is not one of the variant's AvailableLocations"},
        BadCase{
            "IslandTwice",
            "CurrentVariant: A\nVariants:\n  A:\n    AvailableLocations: [{IslandName: R}, {AssetName: R, IslandName: S}]\n",
            "the island 'R' is listed twice"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(AdventureConfigTest, TheShippedConfigListsTheHubTheHomeAndTheFirstIslandByLand) {
    std::vector<std::string> warnings;
    // Listening starts before the file is read, so complaints made during reading are collected.
    // Entries of level Info are let through.
    auto hook = Engine::Log::Listen([&](const Engine::LogEntry& e) {
        if (e.level != Engine::LogLevel::Info) warnings.push_back(e.message);
    });
    auto config =
        Data::ReadAdventureConfig(Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/Data/ChapterConfig.yaml"));
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // The land index is the position: the hub where the story lives, the home inside, the island.
    struct Land {
        const char* asset;
        const char* scene;
        int unlockCost;
        bool inTravelList;
    };
    const Land lands[] = {{"GameHub", "Scenes/GameHub", 0, false},
                          {"PlayerHome", "Scenes/PlayerHome", 0, false},
                          {"Island01", "Scenes/Island01", 1, true}};
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(config->Islands().size(), std::size(lands));
    for (std::size_t i = 0; i < std::size(lands); ++i) {
        const auto& island = config->Islands()[i];
        SCOPED_TRACE(lands[i].asset);
        EXPECT_EQ(island.AssetName, lands[i].asset);
        EXPECT_EQ(island.IslandName, island.AssetName) << "explored and completed islands are kept by this name";
        EXPECT_EQ(island.IslandScene, lands[i].scene);
        EXPECT_EQ(island.UnlockCost, lands[i].unlockCost);
        EXPECT_EQ(island.ShowInTravelList, lands[i].inTravelList);
    }
    // Every adventure's island steps lead to islands offered for travel.
    for (const auto& adventure : config->Current().Adventures)
        for (const auto& step : adventure.Steps)
            if (auto* island = dynamic_cast<const Data::AdventureStepIsland*>(step.get())) {
                // Looks at the island data held by the step itself, which the reader took from the
                // variant's locations. Steps of other kinds fail the cast and are passed over.
                EXPECT_TRUE(island->Island.ShowInTravelList) << adventure.AssetName << ": " << island->Id();
            }
    // The shrine island's errand, in order; the dialog step sits after the activation it waits on.
    ASSERT_EQ(config->Current().Adventures.size(), 1u);
    const auto& errand = config->Current().Adventures.front();
    EXPECT_EQ(errand.AssetName, "Adventure01-ShrineIsland");
    std::vector<std::string> steps;
    // One line per step, as group, label and id with spaces between. A waiting step has an empty
    // id, so its line ends in a space, which the expected text keeps.
    for (const auto& step : errand.Steps) steps.push_back(step->GroupName + " " + step->Label() + " " + step->Id());
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "Default AwaitActivation SpeakWithOtter", "Default Dialog Oki-OtterOrders02",
                         "Default Task Cafe-Zone01-03CafeKitchen-001CleanDebris", "Default IslandTravel Island01",
                         "Default Task ShrineTask-Island01", "Default WaitForPrevious ", "Side Item Coffee-3"}));
}

}  // namespace
