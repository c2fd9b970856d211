// A building's looks: each stage's look as the table gives it, a swap stage's picture, an unknown
// stage refused, and SaveVisualState putting the look on every renderer, switching the pad,
// crane and picture, and force-saving the stage under the building's id.
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/records/TaskState.h"
#include "data/records/WorldState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/Lend.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskSignalReceiver.h"
#include "world/Building.h"

using Pebblefen::Data::BuildingStage;
using Pebblefen::World::Building;

namespace {

// One row of the table: a stage and the complete look it must give. The look is compared as a
// whole, so a single differing field fails the row.
struct LookCase {
    BuildingStage stage;
    Building::State look;
};

class StageLooks : public ::testing::TestWithParam<LookCase> {};

TEST_P(StageLooks, EachStageHasItsLook) { EXPECT_EQ(Building::GetState(GetParam().stage), GetParam().look); }

// decal 1, decal 2, building, pad, crane, grey, swap, swap picture
INSTANTIATE_TEST_SUITE_P(
    Buildings, StageLooks,
    ::testing::Values(LookCase{BuildingStage::Construction0, {true, false, false, true, false, 0.7f, false, ""}},
                      LookCase{BuildingStage::Construction1, {false, false, false, true, false, 0, false, ""}},
                      LookCase{BuildingStage::Construction2, {false, false, false, true, true, 0, false, ""}},
                      LookCase{BuildingStage::Damage1, {true, true, true, false, false, 0.7f, false, ""}},
                      LookCase{BuildingStage::Damage2, {false, true, true, false, false, 0.7f, false, ""}},
                      LookCase{BuildingStage::Completed, {false, false, true, false, false, 0, false, ""}},
                      LookCase{BuildingStage::Swap1, {false, false, true, false, false, 0, true, "Swap1"}},
                      LookCase{BuildingStage::Swap2, {false, false, true, false, false, 0, true, "Swap2"}},
                      LookCase{BuildingStage::Swap3, {false, false, true, false, false, 0, true, "Swap3"}},
                      LookCase{BuildingStage::Swap4, {false, false, true, false, false, 0, true, "Swap4"}}),
    [](const auto& param) { return "Stage" + std::to_string(static_cast<int>(param.param.stage)); });

TEST(Buildings, AStageOutOfRangeIsUnknown) {
    // The ten stages of the table above are the known ones; -1 and 10 are the nearest values on
    // either side.
    for (int value : {-1, 10, 42}) {
        try {
            (void)Building::GetState(static_cast<BuildingStage>(value));
            // Reached only when nothing was thrown. It marks the test as failed and lets the loop
            // go on to the next value.
            ADD_FAILURE() << value;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), "Unknown state " + std::to_string(value));
        }
    }
}

// Holds the world's data in memory and counts the forced saves. Plain save requests are ignored,
// so a building that only asked for a save would leave `forced` at 0.
class WorldRecord final : public Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::WorldState> {
public:
    void RequestSave() override {}
    void RequestSave(int) override {}
    // The listener is dropped and never called. Changes made to `record` by a test are therefore
    // not announced to anyone.
    ListenerId AddOnDataChanged(std::function<void(Pebblefen::Data::WorldState&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    Pebblefen::Data::WorldState& Data() override { return record; }
    int SaveSlot() const override { return 0; }
    void ForceSave() override { ++forced; }
    Pebblefen::Data::WorldState record;
    int forced = 0;
};

// The sign is inactive but belongs to the shop, while pad and crane stand beside it and are only
// referred to. Swap3 has a picture and Swap1 has none, and a test depends on each.
const char* kScene = R"(
scene: Island
objects:
  - name: Site
    children:
      - name: Shop
        components:
          - {type: Building, globalObjectId: Test/Shop, Completed: Test/Done, Swap3: Test/Third, Decal1: Test/D1,
             Decal2: Test/D2, BuildingSprite: Site/Shop/Picture, ConstructionPad: Site/Pad, ConstructionCrane: Site/Crane}
        children:
          - {name: Picture, components: [{type: SpriteRenderer, sprite: Test/Old}]}
          - {name: Sign, active: false, components: [{type: SpriteRenderer, sprite: Test/Old}]}
      - {name: Pad, components: [{type: SpriteRenderer, sprite: Test/Pad}]}
      - {name: Crane, components: [{type: SpriteRenderer, sprite: Test/Crane}]}
)";

class BuildingLooks : public ::testing::Test {
protected:
    // The order matters: the pictures, the record and the library have to be in place before the
    // frame at the end, in which the building starts and takes its first look.
    void SetUp() override {
        // All pictures share the rectangle {1, 2, 3, 4}, which a later test finds again in the
        // renderer's "_AtlasPosition".
        for (const char* name : {"Test/Old", "Test/Done", "Test/Third", "Test/D1", "Test/D2", "Test/Pad", "Test/Crane"})
            library->Add(name, Engine::Sprite::Create(nullptr, {1, 2, 3, 4}, {0.5f, 0.5f}, 100, {}, name));
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "Island.yaml"), "Island",
                                                    Engine::LoadSceneMode::Additive);
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        // The record stays a member of the fixture and is only lent to the container, so the tests
        // can read the stages and the count of saves directly.
        container.Bind<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::WorldState>>().FromInstance(
            TestSupport::Lend(world));
        container.Bind<Engine::SpriteLibrary>().FromInstance(library);
        // No test here listens for this signal, so it is declared as one that may have no
        // subscriber.
        container.DeclareSignal<Pebblefen::Tasks::TaskMarker::TaskCompletedSignal>().OptionalSubscriber();
        container.Start();
        runtime.RunFrame(0.1);  // the building starts
    }
    Engine::GameObject& Obj(const char* path) { return *runtime.Scenes().FindByPath(path); }
    Building& Shop() { return *Obj("Site/Shop").GetComponent<Building>(); }
    Engine::SpriteRenderer& Renderer(const char* path) { return *Obj(path).GetComponent<Engine::SpriteRenderer>(); }
    // Reads the value from the renderer's own property block, where the building puts the decals
    // and the grey. The renderer must have a block by then.
    float Property(const char* path, const char* name) {
        return Renderer(path).Properties()->GetFloat(Engine::MaterialPropertyBlock::PropertyToID(name));
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Di::Container container{"Island"};
    WorldRecord world;
    std::shared_ptr<Engine::SpriteLibrary> library = std::make_shared<Engine::SpriteLibrary>();
};

TEST_F(BuildingLooks, ANewIslandShowsTheFirstDamagedLookOnEveryRendererOfTheBuilding) {
    // The record holds no stage for the shop yet, so the building falls back to its default start.
    EXPECT_EQ(Shop().CurrentState(), Building::GetState(BuildingStage::Damage1));
    for (const char* path : {"Site/Shop/Picture", "Site/Shop/Sign"}) {  // inactive ones too
        // The damaged look uses the picture of the completed building and lays decals and grey
        // over it. The old picture from the scene must be gone from both renderers.
        EXPECT_EQ(Renderer(path).sprite, "Test/Done") << path;
        EXPECT_EQ(Property(path, "_UseDecal1"), 1.0f);
        EXPECT_EQ(Property(path, "_UseDecal2"), 1.0f);
        EXPECT_FLOAT_EQ(Property(path, "_Desaturate"), 0.7f);
    }
    EXPECT_EQ(Renderer("Site/Pad").sprite, "Test/Pad");  // outside the building: not its renderer
    EXPECT_FALSE(Obj("Site/Pad").ActiveSelf());
    EXPECT_FALSE(Obj("Site/Crane").ActiveSelf());
    EXPECT_TRUE(Obj("Site/Shop/Picture").ActiveSelf());
    // Taking the first look is not a change by the player and must not write to the record.
    EXPECT_EQ(world.forced, 0);
}

TEST_F(BuildingLooks, SavingASwapStageShowsItsPictureAndForceSavesTheStage) {
    Shop().SaveVisualState(BuildingStage::Swap3);
    EXPECT_EQ(Renderer("Site/Shop/Picture").sprite, "Test/Third");
    // A swap stage has neither decals nor grey, so the values left by Damage1 have to be set back
    // and not merely left alone.
    EXPECT_EQ(Property("Site/Shop/Picture", "_UseDecal1"), 0.0f);
    EXPECT_EQ(Property("Site/Shop/Picture", "_Desaturate"), 0.0f);
    // The rectangle of the picture shown before.
    EXPECT_EQ(Renderer("Site/Shop/Picture")
                  .Properties()
                  ->GetVector(Engine::MaterialPropertyBlock::PropertyToID("_AtlasPosition")),
              (Engine::Rect{1, 2, 3, 4}));
    // The key is the globalObjectId from the scene, not the object's name or path.
    EXPECT_EQ(world.record.BuildingStages.at("Test/Shop"), BuildingStage::Swap3);
    EXPECT_EQ(world.forced, 1);
    // Only the Completed stage counts as completed, although a swap stage shows the whole building
    // too.
    EXPECT_FALSE(Shop().IsCompleted());
    // A swap stage without a picture shows none.
    Shop().SaveVisualState(BuildingStage::Swap1);
    // The scene gives the shop no picture for Swap1. The name must be empty, so the picture of
    // Swap3 does not linger.
    EXPECT_EQ(Renderer("Site/Shop/Picture").sprite, "");
    Shop().SaveVisualState(BuildingStage::Completed);
    EXPECT_TRUE(Shop().IsCompleted());
}

TEST_F(BuildingLooks, ConstructionStagesSwitchThePadAndCraneAndHideThePicture) {
    Shop().SaveVisualState(BuildingStage::Construction2);
    EXPECT_TRUE(Obj("Site/Pad").ActiveSelf());
    EXPECT_TRUE(Obj("Site/Crane").ActiveSelf());
    // The look of a construction stage has its building flag off, which hides the picture's
    // object.
    EXPECT_FALSE(Obj("Site/Shop/Picture").ActiveSelf());
    // A preview shows a look without saving; the restore goes back to the starting stage.
    Shop().PreviewVisualState(BuildingStage::Damage2);
    // Damage2 has the building flag on, so the picture hidden by Construction2 comes back.
    EXPECT_TRUE(Obj("Site/Shop/Picture").ActiveSelf());
    // The saved stage is still the one from before the preview.
    EXPECT_EQ(world.record.BuildingStages.at("Test/Shop"), BuildingStage::Construction2);
    Shop().RestoreVisualState();
    // This decal tells the stages apart: Damage1 has it, while the previewed Damage2 and the saved
    // Construction2 do not. The restore therefore went neither to the last save nor stayed with
    // the preview.
    EXPECT_EQ(Property("Site/Shop/Picture", "_UseDecal1"), 1.0f);  // Damage1, the default start
}

}  // namespace

namespace {

// The hook a task's timeline calls: a building task's marker gives its building the stage it
// reaches; any other marker's does nothing.
const char* kTimelineScene = R"(
scene: Island
objects:
  - name: Shop
    components: [{type: Building, globalObjectId: Test/Shop}]
    children: [{name: Picture, components: [{type: SpriteRenderer}]}]
  - name: Rebuild
    components: [{type: TaskMarker, TaskData: Rebuild, IsBuildingTask: true, TargetBuilding: Shop, TargetStage: Swap2}]
    children: [{name: Timeline, components: [{type: TaskSignalReceiver}]}]
  - name: Chat
    components: [{type: TaskMarker, TaskData: Chat, TargetBuilding: Shop, TargetStage: Completed}]
    children: [{name: Timeline, components: [{type: TaskSignalReceiver}]}]
)";

// There is no container in this test, so the building gets no record or picture library, and only
// its current look is compared.
TEST(TaskSignalReceivers, GiveTheBuildingOfABuildingTaskItsStage) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kTimelineScene, "Island.yaml"), "Island",
                                  Engine::LoadSceneMode::Additive);
    // The building starts in this frame and takes Damage1, the stage the first check expects to
    // find unchanged.
    runtime.RunFrame(0.1);
    auto& scenes = runtime.Scenes();
    auto& shop = *scenes.FindByPath("Shop")->GetComponent<Building>();
    // This marker names the shop and a stage as well but lacks IsBuildingTask, so the flag alone
    // keeps the building as it is. It goes first, while the shop still has its starting look.
    scenes.FindByPath("Chat/Timeline")->GetComponent<Pebblefen::Tasks::TaskSignalReceiver>()->TaskCompleted();
    EXPECT_EQ(shop.CurrentState(), Building::GetState(BuildingStage::Damage1)) << "not a building task";
    // The receiver sits on a child of the marker and names neither building nor stage itself; both
    // come from the marker above it.
    scenes.FindByPath("Rebuild/Timeline")->GetComponent<Pebblefen::Tasks::TaskSignalReceiver>()->TaskCompleted();
    EXPECT_EQ(shop.CurrentState(), Building::GetState(BuildingStage::Swap2));
}

}  // namespace
