// The story data as the tasks read it: each area's events with their task, portrait and
// character placements, whether the area places the avatar, the task data made once per task
// from its record (its own fields and the override lists), and the per-task answers of the
// story data cache.
#include <gtest/gtest.h>

#include "DialogWorld.h"
#include "data/StoryDataAsset.h"
#include "tasks/TaskData.h"
#include "tasks/TaskDataAssets.h"
#include "tasks/story/StoryDataCache.h"

namespace {

using namespace Pebblefen;
using Tasks::TaskData;

// Feeds one YAML text through an in-memory file source into the story asset, then reads it back at
// three levels: the asset's own events, the task data built over it, and the cache that answers by
// task id. Each test loads its own asset and builds its own helper over it. The expected values in
// the assertions are the literals of kStory, so the two must change together.
class StoryFile final : public Data::IDataFileSource {
public:
    explicit StoryFile(std::string text) : text_(std::move(text)) {}
    // Only this one path exists, while ReadText ignores its path and hands out the text for
    // whatever it is asked.
    bool Exists(const std::string& path) const override { return path == "Data/StoryDataLoader.yaml"; }
    std::string ReadText(const std::string&) const override { return text_; }

private:
    std::string text_;
};

// Three events in two areas: A-1 and A-2 in the first, B-1 in the second. A-1 fills most fields,
// A-2 leaves its prerequisites out to show the defaults, and B-1 lies in the area with the
// opposite AutomaticallyPlacePlayer value.
const char* kStory = R"(InitialAvailableNpcs: [Customer1Npc]
StoryData:
  - AreaLabel: Cafe-Zone01-01Cafe_AreaName
    AutomaticallyPlacePlayer: false
    StoryEvents:
      - TaskPortraitOverride: Portraits/Oki_Normal
        Npcs:
          - Npc: DivevaPc
            NpcWorldState: {Position: [1, 2, 0], SortingLayerName: Characters, OrderInLayer: 3, Scale: [0, 0, 0]}
          - {Npc: CafePlayer}
        TriggerPositions:
          - {TriggerGuid: abc, Location: {Npc: Oki, NpcWorldState: {Position: [4, 5, 0], Scale: [1, 1, 1]}}}
        Task:
          CachedName: A-1
          PrerequisiteTaskId: None
          AreaNameId: Cafe-Zone01-01Cafe_AreaName
          TaskNameId: A-1_TaskName
          IsRepeatable: true
          CooldownHours: 24
          RequiresActivation: true
          CompletionDialog: 01CafeDoorCleared
          TaskMarkerPositionOverride: true
          TaskMarkerPosition: [3, 4, 0]
          TaskRequirements: [{type: Coffee, level: 2, qtyNeeded: 1}, {requirementType: Currency, currency: Magic, qtyNeeded: 1}]
          TaskRewards: [{Type: Gold, Value: "40"}]
      - Task: {CachedName: A-2, AreaNameId: Cafe-Zone01-01Cafe_AreaName}
  - AreaLabel: Cafe-Zone01-02CafePatio_AreaName
    AutomaticallyPlacePlayer: true
    StoryEvents:
      - Task: {CachedName: B-1, PrerequisiteTaskId: A-1, AreaNameId: Cafe-Zone01-02CafePatio_AreaName}
)";

// The file source is a local that is gone when this returns, so the asset has to take all it needs
// from the text during Load.
std::shared_ptr<Data::StoryDataAsset> Load() {
    StoryFile file(kStory);
    return std::make_shared<Data::StoryDataAsset>(Data::StoryDataAsset::Load(file, DialogTest::ShippedDefinitions()));
}

TEST(StoryData, EventsKeepTheirTaskPortraitAndPlacementsInStoryOrder) {
    auto story = Load();
    // The events of all areas come as one flat list in file order, so index 2 is the first event
    // of the second area.
    const auto events = story->StoryEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]->TaskId(), "A-1");
    EXPECT_EQ(events[2]->TaskId(), "B-1");
    EXPECT_EQ(events[0]->TaskPortraitOverride, "Portraits/Oki_Normal");
    ASSERT_EQ(events[0]->Npcs.size(), 2u);
    EXPECT_EQ(events[0]->Npcs[0].Npc, Data::DialogCharacter::DivevaPc);
    ASSERT_TRUE(events[0]->Npcs[0].NpcWorldState);
    EXPECT_EQ(events[0]->Npcs[0].NpcWorldState->Position, (Data::Float3{1, 2, 0}));
    EXPECT_EQ(events[0]->Npcs[0].NpcWorldState->OrderInLayer, 3);
    // An entry without NpcWorldState keeps it empty instead of getting a placement at the origin,
    // so readers have to check before they use it.
    EXPECT_FALSE(events[0]->Npcs[1].NpcWorldState);
    ASSERT_EQ(events[0]->TriggerPositions.size(), 1u);
    EXPECT_EQ(events[0]->TriggerPositions[0].TriggerGuid, "abc");
    EXPECT_EQ(events[0]->TriggerPositions[0].Location.Npc, Data::DialogCharacter::Oki);
    EXPECT_TRUE(story->HasArea("Cafe-Zone01-02CafePatio_AreaName"));
    EXPECT_FALSE(story->HasArea("Nowhere"));
    // No linked set until the task registry gives one.
    EXPECT_FALSE(story->LinkedTasks());
}

TEST(StoryData, TaskDataReadsItsRecordOncePerTaskAndSharesItsOverrides) {
    auto story = Load();
    Tasks::TaskDataAssets assets(story);
    auto a = assets.Find("A-1");
    ASSERT_TRUE(a);
    EXPECT_EQ(assets.Find("A-1"), a);  // one object per task
    EXPECT_FALSE(assets.Find("Nope"));
    EXPECT_EQ(a->CachedName(), "A-1");
    EXPECT_EQ(a->TaskNameId, "A-1_TaskName");
    EXPECT_TRUE(a->IsRepeatable);
    EXPECT_EQ(a->CooldownHours, 24);
    EXPECT_TRUE(a->RequiresActivation);
    EXPECT_EQ(a->CompletionDialog, "01CafeDoorCleared");
    EXPECT_TRUE(a->TaskMarkerPositionOverride);
    EXPECT_EQ(a->TaskMarkerPosition, (Data::Float3{3, 4, 0}));
    EXPECT_TRUE(a->HasSpecialRequirements());  // Magic as a currency
    // An absent first prerequisite stays absent: never met.
    EXPECT_EQ(assets.Find("A-2")->PrerequisiteTaskId, "");
    // Leaving out the second prerequisite gives "None" instead, so the two fields have different
    // defaults.
    EXPECT_EQ(assets.Find("A-2")->PrerequisiteTaskId2, "None");

    // Overrides replace the lists while they hold anything; the requirement list stays one
    // object, so whoever keeps it follows.
    const auto* list = &a->Requirements();
    Data::TaskRequirement drawn;
    // Level 0 tells the override apart from the record, whose Coffee requirement has level 2.
    drawn.Init(Data::TileType::Coffee, 0, 1);
    a->SetRequirements({drawn});
    EXPECT_EQ(&a->Requirements(), list);
    ASSERT_EQ(a->Requirements().size(), 1u);
    EXPECT_EQ(a->Requirements()[0].Level(), 0);
    EXPECT_EQ(a->TaskRequirements[0].Level(), 2);  // the design stays
    // Setting an empty list is how an override is dropped: the count goes from the override's 1
    // back to the record's 2.
    a->SetRequirements({});
    EXPECT_EQ(a->Requirements().size(), 2u);
    Data::RewardData more;
    more.Value = "20";
    // Rewards go from "40" to "20" and back in the same way. Only values are compared here, so
    // nothing is promised about the reward list keeping its address.
    a->SetRewards({more});
    EXPECT_EQ(a->Rewards()[0].Value, "20");
    a->SetRewards({});
    EXPECT_EQ(a->Rewards()[0].Value, "40");
}

TEST(StoryData, TheCacheFindsATasksEventAndWhetherItsAreaPlacesTheAvatar) {
    auto story = Load();
    Tasks::StoryDataCache cache(story);
    ASSERT_NE(cache.GetStoryEvent("B-1"), nullptr);
    EXPECT_EQ(cache.GetStoryEvent("B-1")->TaskId(), "B-1");
    EXPECT_EQ(cache.GetStoryEvent("Nope"), nullptr);
    // The answer comes from the area that holds the task's event, not from the task: A-1 lies in
    // the area set to false, B-1 in the one set to true.
    EXPECT_FALSE(cache.ShouldAutoPlacePlayer("A-1"));
    EXPECT_TRUE(cache.ShouldAutoPlacePlayer("B-1"));
    EXPECT_TRUE(cache.ShouldAutoPlacePlayer("Nope"));  // no event: placed
}

}  // namespace
