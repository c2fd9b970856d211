// Where the story puts its characters: the trigger placements by id (the first of an event, the
// earliest event), a placement's rules (a zero scale keeps the scale, a character within 0.1 of
// its place stays, the avatar takes only the scale, a character without a sorting group is left
// alone), the later event winning, trigger placements of other triggers only once the task is
// done, and the character trigger's timings, story override and avatar move.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/AreaData.h"
#include "data/StoryEvent.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/SortingGroup.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldTransform.h"
#include "support/LogCapture.h"
#include "tasks/TaskData.h"
#include "tasks/TaskTriggerServices.h"
#include "tasks/npc/NpcRegistry.h"
#include "tasks/story/NpcPositionTaskTrigger.h"
#include "tasks/story/StoryDataPreview.h"
#include "tasks/story/StoryLocations.h"
#include "tasks/story/Storyteller.h"

namespace {

using namespace Pebblefen;
using Data::DialogCharacter;
using Tasks::NpcTriggerTiming;

// Places characters in a small running scene and reads back where they stand, at three levels: the
// lookup of trigger placements by id, the preview that applies one placement, and the storyteller
// and character trigger that choose which placements to apply and when. The fixture loads this
// scene for each test, and every placement goes through its one preview. Effects stay in the scene
// for the rest of a test, so the order of steps within a test matters. Only Diveva has a sorting
// group, Oki has none, and Fox carries the Player tag and stands for the avatar.
const char* kScene = R"(
scene: Island1
objects:
  - name: Diveva
    position: [1, 1]
    components:
      - {type: SortingGroup, sortingLayerName: Default, sortingOrder: 10}
      - {type: NpcDialog, NpcId: DivevaPc}
    children:
      - {name: Body, components: [{type: SpriteRenderer}]}
  - name: Oki
    position: [5, 5]
    components: [{type: NpcDialog, NpcId: Oki}]
  - name: Fox
    tag: Player
    position: [0, 0]
    scale: [1.8, 1.8]
)";

// One scale value fills all three axes. It defaults to 1 because 0 has a meaning of its own, and
// the default layer and order are those Diveva already has in the scene.
Data::StoryNpcLocation At(DialogCharacter npc, float x, float y, float scale = 1, int order = 10) {
    Data::StoryNpcLocation location;
    location.Npc = npc;
    location.NpcWorldState = Data::StoryNpcState{{x, y, 0}, "Default", order, {scale, scale, scale}};
    return location;
}

Data::StoryEvent::TriggerPosition TriggerAt(std::string guid, Data::StoryNpcLocation location) {
    return {std::move(guid), std::move(location)};
}

struct FakeStory final : Data::IStoryDataLoader {
    std::vector<StoryArea> areas;
    std::vector<DialogCharacter> npcs;
    std::optional<std::set<std::string>> linked;
    const std::vector<StoryArea>& StoryData() const override { return areas; }
    const std::vector<DialogCharacter>& InitialAvailableNpcs() const override { return npcs; }
    std::optional<std::set<std::string>>& LinkedTasks() override { return linked; }
};

class StoryPlacementTest : public testing::Test {
protected:
    // One frame runs after the load, so a test body starts with a scene that has already been
    // through an update.
    void SetUp() override {
        runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "Island1.yaml"), "Island1",
                                      Engine::LoadSceneMode::Additive);
        runtime.RunFrame(0.1);
    }
    // The result is dereferenced unchecked, so the path must name an object of the scene; a child
    // is reached through its parent, as in "Diveva/Body".
    Engine::GameObject& Obj(const char* path) { return *runtime.Scenes().FindByPath(path); }
    Engine::Vec2 Pos(const char* path) { return Engine::WorldPositionOf(Obj(path)); }

    TestSupport::LogCapture log;
    Engine::ManualClock clock;
    // The runtime holds on to the clock, so the clock is declared first and destroyed later.
    Engine::Runtime runtime{clock};
    // The preview gets the runtime through a shared pointer with an empty owner, which points at
    // the member without ever deleting it. That only works while the runtime lives, so the preview
    // is declared after it and goes first.
    std::shared_ptr<Tasks::StoryDataPreview> preview = std::make_shared<Tasks::StoryDataPreview>(
        std::make_shared<Tasks::NpcRegistry>(),
        Di::Optional<Engine::Runtime>(std::shared_ptr<Engine::Runtime>(std::shared_ptr<void>(), &runtime)));
};

TEST(StoryLocations, TheFirstPlacementOfAnIdInAnEventAndTheEarliestEventWin) {
    FakeStory story;
    story.areas.resize(2);
    Data::StoryEvent first, second, third;
    Data::StoryNpcLocation unset;  // no world state: skipped, but its id counts as seen in its event
    unset.Npc = DialogCharacter::Oki;
    // For "a", x 1 beats 2 from the same event and 4 from the next one. For "b", the entry without
    // a world state comes first and uses up the id in this event, so 3 is passed over and the
    // second event supplies 5.
    first.TriggerPositions = {TriggerAt("", At(DialogCharacter::Oki, 9, 9)),
                              TriggerAt("a", At(DialogCharacter::Oki, 1, 1)),
                              TriggerAt("a", At(DialogCharacter::Oki, 2, 2)), TriggerAt("b", unset),
                              TriggerAt("b", At(DialogCharacter::Oki, 3, 3))};
    second.TriggerPositions = {TriggerAt("a", At(DialogCharacter::Oki, 4, 4)),
                               TriggerAt("b", At(DialogCharacter::Oki, 5, 5))};
    // This event lies in the second area, so finding "c" shows that the search goes on past the
    // first one.
    third.TriggerPositions = {TriggerAt("c", At(DialogCharacter::DivevaPc, 6, 6))};
    story.areas[0].StoryEvents = {first, second};
    story.areas[1].StoryEvents = {third};

    auto built = Tasks::StoryLocations::BuildStoryLocations(story);
    struct Case {
        const char* guid;
        // Zero can mark an absent id because none of the placements above has x 0.
        float x;  // 0: absent
    } cases[] = {{"a", 1}, {"b", 5}, {"c", 6}, {"", 0}, {"d", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guid);
        auto it = built.find(c.guid);
        if (c.x == 0) {
            EXPECT_EQ(it, built.end());
            continue;
        }
        ASSERT_NE(it, built.end());
        EXPECT_EQ(it->second.NpcWorldState->Position.x, c.x);
    }

    // Built once per story data; another story data builds anew, a reset forgets it.
    Tasks::StoryLocations locations;
    const auto* a = locations.FindStoryLocation(story, "a");
    ASSERT_NE(a, nullptr);
    // The same pointer comes back, so the second call answers from what the first one built.
    EXPECT_EQ(locations.FindStoryLocation(story, "a"), a);
    // This story has no areas. Finding nothing for "a" shows that the locations built for the
    // first story are not reused for another.
    FakeStory other;
    EXPECT_EQ(locations.FindStoryLocation(other, "a"), nullptr);
    locations.ResetStoryLocations();
    EXPECT_NE(locations.FindStoryLocation(story, "c"), nullptr);
}

TEST_F(StoryPlacementTest, APlacementMovesPastATenthKeepsAZeroScaleAndSortsTheGroup) {
    struct Case {
        const char* name;
        float x, y, scale;
        Engine::Vec2 wantPos;
        float wantScale;
    } cases[] = {
        {"far: moved and scaled", 4, 2, 2, {4, 2}, 2},
        {"within 0.1: stays", 4.05f, 2.05f, 1, {4, 2}, 1},
        {"zero scale: keeps its scale", 7, 3, 0, {7, 3}, 1},
    };
    // The cases run on the same Diveva, so each starts where the last one ended. The first moves
    // her from (1, 1) to (4, 2) at scale 2. The second asks for a spot about 0.07 away, so she
    // stays, yet her scale still becomes 1. The third moves her and keeps that 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(preview->ApplyNpcLocation(At(DialogCharacter::DivevaPc, c.x, c.y, c.scale, 33)));
        // The tolerance is far below the 0.05 offset of the second case, so even that small move
        // would fail the check.
        EXPECT_NEAR(Pos("Diveva").x, c.wantPos.x, 1e-4);
        EXPECT_NEAR(Pos("Diveva").y, c.wantPos.y, 1e-4);
        EXPECT_EQ(Obj("Diveva").GetTransform().localScale.x, c.wantScale);
        // The order is read from the child's renderer, not from the group on the parent, so this
        // shows that the group's new order 33 reaches the sprites below it.
        EXPECT_EQ(Obj("Diveva/Body").GetComponent<Engine::SpriteRenderer>()->sortingOrder, 33);
    }
    // The avatar takes only the scale; a character without a sorting group stays; a missing one
    // is reported to the caller.
    EXPECT_TRUE(preview->ApplyNpcLocation(At(DialogCharacter::CafePlayer, 3, 3, 1.5f)));
    EXPECT_EQ(Pos("Fox").x, 0);
    EXPECT_EQ(Obj("Fox").GetTransform().localScale.x, 1.5f);
    // The call returns true although Oki does not move: the result tells whether the character was
    // found, not whether anything changed.
    EXPECT_TRUE(preview->ApplyNpcLocation(At(DialogCharacter::Oki, 0, 0)));
    EXPECT_EQ(Pos("Oki").x, 5);
    EXPECT_FALSE(preview->ApplyNpcLocation(At(DialogCharacter::Customer3Npc, 0, 0)));
}

TEST_F(StoryPlacementTest, EventsInStoryOrderLeaveTheLaterPlacementAndOtherTriggersWaitForTheCompletion) {
    Data::StoryEvent early, late;
    early.Npcs = {At(DialogCharacter::DivevaPc, 2, 2)};
    late.Npcs = {At(DialogCharacter::DivevaPc, 6, 1)};
    late.TriggerPositions = {TriggerAt("mine", At(DialogCharacter::DivevaPc, 8, 8)),
                             TriggerAt("other", At(DialogCharacter::DivevaPc, 9, 9))};
    // These are the ids of the triggers that activate the event; their placements apply even while
    // the task is not done.
    const std::set<std::string> activation{"mine"};
    Tasks::Storyteller::PlaceNpcs(early, true, {}, *preview);
    // With the task not done, Diveva goes to x 6 from the event's own list and then to 8 from
    // "mine", while "other" is held back.
    Tasks::Storyteller::PlaceNpcs(late, false, activation, *preview);
    EXPECT_EQ(Pos("Diveva").x, 8);  // the event's own, then its activation trigger's
    // Replaying the early event takes her back to x 2, so the next check cannot pass on the
    // position left by the first round.
    Tasks::Storyteller::PlaceNpcs(early, true, {}, *preview);
    Tasks::Storyteller::PlaceNpcs(late, true, activation, *preview);
    EXPECT_EQ(Pos("Diveva").x, 9);  // done: the other triggers' placements too, last

    // A missing character is logged at each application.
    Data::StoryEvent missing;
    missing.Npcs = {At(DialogCharacter::Customer4Npc, 1, 1)};
    // The scene has no such character. The call still returns normally, and the error names the
    // one that is missing.
    Tasks::Storyteller::PlaceNpcs(missing, true, {}, *preview);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "No npc found in scene matching Customer4Npc"));
}

class NpcTriggerTest : public StoryPlacementTest {
protected:
    // Builds a trigger by hand on an object of its own and calls Construct directly with the
    // fixture's services. The fields are filled in before that call.
    Tasks::NpcPositionTaskTrigger& Trigger(NpcTriggerTiming timing, Data::StoryNpcLocation own, std::string guid = {}) {
        auto object = Engine::GameObject::Create("Trigger");
        auto& t = object->AddComponent<Tasks::NpcPositionTaskTrigger>();
        // The returned reference points into this object, so the fixture has to keep it alive
        // after the local pointer is gone.
        objects.push_back(object);
        t.timing = timing;
        t.npcPosition = std::move(own);
        t.triggerGuid = std::move(guid);
        // The story is a member of the fixture, so it too is handed over through a pointer that
        // does not own it.
        t.Construct(services, locations, preview,
                    Di::Optional<Data::IStoryDataLoader>(
                        std::shared_ptr<Data::IStoryDataLoader>(std::shared_ptr<void>(), &story)));
        return t;
    }
    FakeStory story;
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Island1");
    std::shared_ptr<Tasks::TaskTriggerServices> services = std::make_shared<Tasks::TaskTriggerServices>(
        bus, std::shared_ptr<Async::Scheduler>(std::shared_ptr<void>(), &runtime.Scheduler()));
    std::shared_ptr<Tasks::StoryLocations> locations = std::make_shared<Tasks::StoryLocations>();
    // Declared after the story, services and locations handed to the triggers, so the triggers are
    // destroyed before them.
    std::vector<std::shared_ptr<Engine::GameObject>> objects;
    Tasks::TaskData task{Data::StoryTaskDefinition{}};
};

TEST_F(NpcTriggerTest, EachTimingPlacesAtItsMomentAndEveryTriggerPlacesAtRestore) {
    struct Case {
        NpcTriggerTiming timing;
        bool onActivation, onCompletion;
    } cases[] = {{NpcTriggerTiming::OnActivation, true, false},
                 {NpcTriggerTiming::OnCompletion, false, true},
                 {NpcTriggerTiming::Both, true, true}};
    // Each round uses a new x (2, 3, 4), so a match cannot be left over from an earlier round;
    // Diveva starts at 1.
    float x = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.timing));
        auto& t = Trigger(c.timing, At(DialogCharacter::DivevaPc, x, 1));
        t.OnTaskActivated(task);
        // The comparison itself is checked against the expected flag, so a timing that should not
        // place here fails if she does move to x.
        EXPECT_EQ(Pos("Diveva").x == x, c.onActivation);
        // Puts her back at the origin, away from x, so that the next check sees only what the
        // completion does.
        preview->PositionNpc(At(DialogCharacter::DivevaPc, 0, 0));
        // Completion is a task for the scheduler, so it is started there and a frame runs before
        // the results are read.
        auto run = runtime.Scheduler().Start(t.OnTaskCompleted(task));
        runtime.RunFrame(0.1);
        // Holds for all three timings: a trigger that places on activation only still counts as
        // completed.
        EXPECT_TRUE(t.IsCompleted());
        EXPECT_EQ(Pos("Diveva").x == x, c.onCompletion);
        preview->PositionNpc(At(DialogCharacter::DivevaPc, 0, 0));
        // Restoring ignores the timing, so the OnActivation trigger places her here although its
        // completion did not.
        t.OnCompleteOnStart(task);
        EXPECT_EQ(Pos("Diveva").x, x);
        x += 1;
    }
}

TEST_F(NpcTriggerTest, TheStoryPlacementOfItsIdWinsAZeroScaleIsUnsetAndTheAvatarMoves) {
    Data::StoryEvent event;
    event.TriggerPositions = {TriggerAt("patio", At(DialogCharacter::DivevaPc, 6, 2, 1.2f)),
                              TriggerAt("unset", At(DialogCharacter::DivevaPc, 7, 7, 0))};
    story.areas.resize(1);
    story.areas[0].StoryEvents = {event};

    // The trigger's own placement says x 3, but the story has one for "patio", so she goes to 6
    // and takes its scale of 1.2.
    Trigger(NpcTriggerTiming::OnCompletion, At(DialogCharacter::DivevaPc, 3, 3), "patio").PositionNpcImmediate();
    EXPECT_EQ(Pos("Diveva").x, 6);
    EXPECT_EQ(Obj("Diveva").GetTransform().localScale.x, 1.2f);
    // A zero scale means something else here than in ApplyNpcLocation, which still moves the
    // character and only keeps its scale. For a trigger it voids the whole placement, and the
    // trigger's own (3, 3) does not step in either.
    Trigger(NpcTriggerTiming::OnCompletion, At(DialogCharacter::DivevaPc, 3, 3), "unset").PositionNpcImmediate();
    EXPECT_EQ(Pos("Diveva").x, 6);  // the story's zero scale marks it unset: nothing moves
    Trigger(NpcTriggerTiming::OnCompletion, At(DialogCharacter::DivevaPc, 3, 3), "elsewhere").PositionNpcImmediate();
    EXPECT_EQ(Pos("Diveva").x, 3);  // an id the story lacks: the trigger's own placement

    // The trigger moves the avatar as well as scaling it, unlike ApplyNpcLocation, which leaves
    // the avatar's position alone.
    Trigger(NpcTriggerTiming::OnCompletion, At(DialogCharacter::CafePlayer, 4, -2, 2)).PositionNpcImmediate();
    EXPECT_EQ(Pos("Fox").x, 4);
    EXPECT_EQ(Pos("Fox").y, -2);
    EXPECT_EQ(Obj("Fox").GetTransform().localScale.x, 2);
    Data::StoryNpcLocation nobody;
    Trigger(NpcTriggerTiming::OnCompletion, nobody).PositionNpcImmediate();  // no character: nothing
    EXPECT_EQ(Pos("Fox").x, 4);
}

}  // namespace
