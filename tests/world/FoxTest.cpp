// The fox: the on-screen stick's value, its clamp and what blocks it; walking towards the finger
// at a speed by the distance; the distance walked and the steps counted; its facing; the remote
// settings that name no mode; and where the position tracker places it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/MergeArea.h"
#include "data/GameData.h"
#include "data/IBuffRegistry.h"
#include "data/records/PlayerState.h"
#include "data/records/WorldState.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/NavigationGrid.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/MultiRewardView.h"
#include "rewards/RewardsTestDoubles.h"
#include "support/FakeLifecycle.h"
#include "support/Lend.h"
#include "support/LogCapture.h"
#include "support/QuietLog.h"
#include "world/avatar/FloatingStick.h"
#include "world/avatar/FoxController.h"
#include "world/avatar/IAvatarSettings.h"
#include "world/avatar/PlayerPositionTracker.h"
#include "world/camera/CameraControl.h"
#include "world/camera/Controls.h"
#include "world/camera/InputHelper.h"
#include "world/camera/InputManager.h"
#include "world/camera/PlayerCamera.h"
#include "world/objects/StartingPlayerPosition.h"
#include "world/path/FootprintEffect.h"
#include "world/path/PathRenderer.h"
#include "world/travel/TravelDestination.h"

using namespace Pebblefen::World;

namespace {

// Seconds of game time per RunFrame, so 50 frames make one second. The frame counts in the tests
// rest on it: Frame(60) is 1.2 seconds, and a fox at 2 units a second covers 0.04 units a frame.
// Changing it shifts those distances and the time left for fades.
constexpr double kFrame = 0.02;

// Plain strings stand in for the remote settings, so a test can also put in a word that names no
// mode. The getters return what the fields hold at the moment of the call; the tests change them
// before Start(), because the scene's components read them while starting.
class FixedSettings final : public IAvatarSettings {
public:
    std::string movement = "Stick", stick = "Hidden";
    std::string MovementType() override { return movement; }
    std::string ShowOnScreenStick() override { return stick; }
};

// A 540 x 960 screen; the HUD band over its lowest fifth; the fox walks the cells x -5..4,
// y -5..4 and starts at (0, -1); the dock is "CafeDock" at (2, -4).
const char* kScene = R"(
scene: GameStart
objects:
  - name: EventSystem
    components: [{type: EventSystem}]
  - name: Main Camera
    tag: MainCamera
    components: [{type: Camera, orthographicSize: 5}]
  - name: Canvas
    components: [{type: Canvas}]
    children:
      - name: Hud
        rect: {anchorMin: [0, 0], anchorMax: [1, 0.2], pivot: [0.5, 0], size: [0, 0], pos: [0, 0]}
        components: [{type: Image}]
      - name: Base
        rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0.5, 0.5], size: [120, 120], pos: [270, 150]}
        components: [{type: CanvasGroup}, {type: Image, raycastTarget: false}]
        children:
          - name: Knob
            rect: {anchorMin: [0.5, 0.5], anchorMax: [0.5, 0.5], size: [50, 50], pos: [0, 0]}
            components: [{type: Image, raycastTarget: false}]
  - name: Stick
    components: [{type: FloatingStick, Control: Canvas/Base, Knob: Canvas/Base/Knob, movementRange: 50}]
  - name: Fox
    components:
      - {type: SpriteRenderer}
      - {type: Rigidbody2D}
      - {type: FoxController, Speed: 2, Body: Fox}
  - name: FreeCamera
    components: [{type: VirtualCamera}, {type: CameraControl}]
  - name: PlayerCamera
    components: [{type: VirtualCamera}, {type: PlayerCamera, virtualCamera: PlayerCamera}]
  - name: Walkable
    tag: MainGrid
    components: [{type: TileGrid}, {type: NavigationGrid, walkable: [[-5, -5, 4, 4]]}]
  - name: PathRenderer
    components: [{type: PathRenderer}]
  - name: Footprints
  - name: Start
    position: [0, -1]
    components: [{type: StartingPlayerPosition}]
  - name: CafeDock
    position: [2, -4]
    components: [{type: TravelDestination}]
)";

// Builds the scene above with real components around a hand-driven engine. A test first changes
// the records, settings or extra bindings, then calls Start(), then alternates input with Frame()
// and reads the result from the scene or the records. Start() is called by the test rather than by
// SetUp so that those changes come in time.
class FoxTest : public testing::Test {
protected:
    void Start(bool withTracker = false) {
        TestSupport::SetLogQuiet(true);
        // The size fixes the pixel arithmetic of the whole file. The camera's orthographicSize of
        // 5 shows 10 units over 960 pixels, or 96 pixels a unit, and the HUD's lowest fifth begins
        // at 960 - 192 = 768 in y-down pixels.
        ui.SetScreenSize({540, 960});
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml", address);
        });
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "GameStart.yaml"), "GameStart",
                                                    Engine::LoadSceneMode::Additive);
        // The scene has to be loaded and handed over before the container starts, since the
        // FromComponentInScene and FromComponentsInScene bindings below look their objects up in
        // it.
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        container.Bind<Engine::UiSystem>().FromInstance(TestSupport::Lend(ui));
        container.Bind<Engine::Runtime>().FromInstance(TestSupport::Lend(runtime));
        container.Bind<Engine::Tweener>().FromInstance(TestSupport::Lend(tweener));
        container.Bind<Pebblefen::Framework::Core::IApplicationLifecycle>().FromInstance(TestSupport::Lend(lifecycle));
        container.Bind<IAvatarSettings>().FromInstance(settings);
        container.Bind<PlayerPositionTracker::PlayerRecord>().FromInstance(player);
        container.Bind<PlayerPositionTracker::WorldRecord>().FromInstance(world);
        container.DeclareSignal<FoxController::StepsTakenSignal>();
        container.DeclareSignal<PlayerPositionTracker::ResetSignal>();
        container.DeclareSignal<PlayerPositionTracker::MoveSignal>();
        container.DeclareSignal<PlayerCamera::ForcePositionSignal>().OptionalSubscriber();
        container.DeclareSignal<Pebblefen::Board::MergeArea::ShowInventorySignal>();
        container.DeclareSignal<Pebblefen::Board::MergeArea::HideSignal>();
        container.DeclareSignal<Pebblefen::Rewards::MultiRewardView::StartedSignal>();
        container.DeclareSignal<Pebblefen::Rewards::MultiRewardView::FinishedSignal>();
        container.BindInterfacesAndSelfTo<InputManager>().AsSingle();
        container.Bind<InputHelper>().AsSingle();
        container.Bind<FoxController>().FromComponentInScene().AsSingle();
        container.Bind<CameraControl>().FromComponentInScene().AsSingle();
        container.Bind<PlayerCamera>().FromComponentInScene().AsSingle();
        container.Bind<Engine::NavigationGrid>().FromComponentsInScene();
        gameData->PathColor = {1, 1, 1, 0.75f};
        gameData->PathPulseColors = {{1, 1, 1, 1}, {1, 0.9f, 0.5f, 1}};
        container.Bind<Pebblefen::Data::GameData>().FromInstance(gameData);
        container.BindMemoryPool<FootprintEffect>()
            .WithInitialSize(FootprintEffect::InitialSize)
            .OnDemand()
            .FromCopyOf(FootprintEffect::Template, "Footprints");
        container.Bind<PathRenderer>().FromComponentInScene().AsSingle();
        container.Bind<StartingPlayerPosition>().FromComponentsInScene();
        container.Bind<TravelDestination>().FromComponentsInScene();
        // The tracker is optional because it moves the fox. Without it the fox stays at the
        // origin, which keeps the distance and touch tests simple, but it also has no walkable
        // cells until a test hands it some.
        if (withTracker) container.BindInterfacesAndSelfTo<PlayerPositionTracker>().AsSingle();
        // Subscribed before the container starts, so steps signalled during startup would be
        // counted too. The subscription is kept in a member because a local one would end together
        // with Start().
        steps = container.Bus().Subscribe<FoxController::StepsTakenSignal>(
            [this](const FoxController::StepsTakenSignal& s) { stepsTaken += s.Amount; });
        container.Start();
        // One frame runs here, so a test begins after the components' first update. Expectations
        // that count frames count from this point.
        Frame();
    }
    // The quiet switch is set through a static call and outlives the fixture, so it is turned back
    // here to keep later tests in the same process from losing their log.
    void TearDown() override { TestSupport::SetLogQuiet(false); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.RunFrame(kFrame);
    }
    // Dereferences the lookup directly, so the path must exist in the loaded scene.
    // ActiveFootprints() tests the pointer instead, because it can also answer with a count of
    // zero.
    Engine::GameObject& Obj(const char* path) { return *runtime.Scenes().FindByPath(path); }
    FoxController& Fox() { return *Obj("Fox").GetComponent<FoxController>(); }
    FloatingStick& Stick() { return *Obj("Stick").GetComponent<FloatingStick>(); }
    // World units with y up, unlike the touch positions, which are screen pixels with y down.
    Engine::Vec2 FoxAt() { return Engine::WorldPositionOf(Obj("Fox")); }

    // The order of these members matters. The runtime takes the clock by reference, and the UI
    // system and the tweener take the runtime, so each must be declared after what it uses. The
    // container comes later still and is therefore destroyed before the objects it was given.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Engine::Tweener tweener{runtime};
    TestSupport::FakeLifecycle lifecycle;
    std::shared_ptr<FixedSettings> settings = std::make_shared<FixedSettings>();
    // Tests write the record before Start() as the saved game and read it back afterwards. The
    // counters beside it, forced and requested, tell whether a change was also passed on for
    // saving, which the record alone can't show.
    std::shared_ptr<RewardsTest::CountingSaveManager<Pebblefen::Data::PlayerState>> player =
        std::make_shared<RewardsTest::CountingSaveManager<Pebblefen::Data::PlayerState>>();
    std::shared_ptr<RewardsTest::CountingSaveManager<Pebblefen::Data::WorldState>> world =
        std::make_shared<RewardsTest::CountingSaveManager<Pebblefen::Data::WorldState>>();
    std::shared_ptr<Pebblefen::Data::GameData> gameData = std::make_shared<Pebblefen::Data::GameData>();
    Di::Container container{"GameStart"};
    Di::Subscription steps;
    long long stepsTaken = 0;
};

struct StickCase {
    const char* name;
    Engine::Vec2 down, to;  // screen pixels, y down
    bool scrolling;         // the card strip is scrolling
    bool dragging;
    Engine::Vec2 value;
};

// WithParamInterface adds the parameter to the existing fixture, so the same scene and Start()
// serve both the plain tests and the parametrized ones.
class StickClampAndBlocking : public FoxTest, public testing::WithParamInterface<StickCase> {};

// The press gets a frame of its own before the move, so the point where the finger landed can
// become the zero of the offset. The release is checked in the same run, including for the cases
// in which no drag began.
TEST_P(StickClampAndBlocking, GivesTheOffsetOverItsRange) {
    const auto& c = GetParam();
    Start();
    ui.Input().Down(c.down, 1);
    Frame();
    ui.Input().Move(c.to, 1);
    Frame();
    EXPECT_EQ(Stick().IsDragging(), c.dragging) << c.name;
    EXPECT_NEAR(Stick().ControlValue().x, c.value.x, 1e-4) << c.name;
    EXPECT_NEAR(Stick().ControlValue().y, c.value.y, 1e-4) << c.name;
    ui.Input().Up(c.to, 1);
    Frame();
    EXPECT_FALSE(Stick().IsDragging());
    EXPECT_FLOAT_EQ(Stick().ControlValue().x, 0) << "released, the fox stops";
}

// With a movementRange of 50, a pull of 100 pixels would give 2 and is clamped to 1, while 25
// pixels give 0.5, positive because up is a smaller pixel y. The HUD begins at y 768: a finger
// that lands at 900 and slides to 700 starts its drag at 700, so its value is still zero.
INSTANTIATE_TEST_SUITE_P(
    Fingers, StickClampAndBlocking,
    testing::Values(StickCase{"pulled 100 pixels gives length 1", {270, 400}, {370, 400}, false, true, {1, 0}},
                    StickCase{"pulled 25 pixels up gives half", {270, 400}, {270, 375}, false, true, {0, 0.5f}},
                    StickCase{"down on the HUD does not start", {270, 900}, {280, 900}, false, false, {0, 0}},
                    StickCase{
                        "from the HUD onto the island starts there", {270, 900}, {270, 700}, false, true, {0, 0}}),
    [](const testing::TestParamInfo<StickCase>& p) {
        // Test names may hold only letters, digits and underscores, so the spaces become
        // underscores. The cast to unsigned char is needed because isalnum is undefined for
        // negative char values.
        std::string n = p.param.name;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// After the first frame, 50 frames of 0.02 seconds at 2 units a second give 2.0 units. The
// tolerance of 0.05 leaves room for one frame more or less, which is 0.04 units.
TEST_F(FoxTest, TheStickWalksTheFoxThatWayAndTheReleaseStopsIt) {
    Start();
    ui.Input().Down({270, 400}, 1);
    Frame();
    ui.Input().Move({370, 400}, 1);
    Frame(51);  // a frame for the maps to read the stick, then a second of walking
    EXPECT_NEAR(FoxAt().x, 2.0f, 0.05f) << "2 units a second";
    EXPECT_EQ(Fox().Facing(), 3);
    EXPECT_TRUE(Fox().IsFlipped);
    ui.Input().Up({370, 400}, 1);
    // These frames let the release reach the fox before its place is noted. The exact comparison
    // after ten more frames then proves that it stands still and doesn't just slow down.
    Frame(3);
    const float stopped = FoxAt().x;
    Frame(10);
    EXPECT_FLOAT_EQ(FoxAt().x, stopped);
}

// At 2 units a second, 300 frames would carry the fox 12 units, far past the edge 5 units to its
// left. The lower bound proves that it was held back, the upper one that it got right up to the
// edge and didn't stop a cell early.
TEST_F(FoxTest, TheFoxStopsAtTheEdgeOfTheWalkableCells) {
    Start(/*withTracker=*/true);  // the tracker hands the fox its walkable cells
    ui.Input().Down({270, 400}, 1);
    Frame();
    ui.Input().Move({170, 400}, 1);
    Frame(300);
    EXPECT_GE(FoxAt().x, -5.0f);
    EXPECT_LT(FoxAt().x, -4.9f);
}

// The steps go by whole units crossed. The first walking frame brings the total to 0.6 and crosses
// nothing; the second brings it to 1.2, crosses 1 and signals 2 steps. The record also stays at 0
// until the crossing and then takes the full 1.2, fraction included.
TEST_F(FoxTest, WalkingCountsTheDistanceAndTwoStepsPerWholeUnit) {
    Start();
    Fox().MovementSpeed().SetBase(0.6f / static_cast<float>(kFrame));  // 0.6 units a frame
    ui.Input().Down({270, 400}, 1);
    Frame();
    ui.Input().Move({370, 400}, 1);  // the stick at full length to the right
    Frame(2);                        // the stick writes it; the fox walks 0.6
    EXPECT_EQ(stepsTaken, 0);
    EXPECT_EQ(player->record.DistanceTravelled, 0) << "0.6 is not a whole unit yet";
    Frame();
    EXPECT_NEAR(player->record.DistanceTravelled, 1.2, 1e-4);
    EXPECT_EQ(stepsTaken, 2) << "2 per crossing, not the distance";
}

// The speed here is a share of the fox's walking speed: 1 is full speed, not one unit a second.
struct WalkCase {
    const char* name;
    Engine::Vec2 offset;  // the touch from the fox, in pixels (y down)
    float speed;          // the walk velocity's length
};

class TouchWalkSpeed : public FoxTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(TouchWalkSpeed, IsFullAQuarterOfTheScreenAwayAndSlowerCloser) {
    const auto& c = GetParam();
    settings->movement = "TouchWalk";
    Start();
    // Needed besides the frame in Start(): the touch is a screen point, and turning it into a
    // direction takes the camera's screen size.
    Frame();                           // the main camera's screen is set
    const Engine::Vec2 fox{270, 480};  // the fox at the origin, the camera on it
    EXPECT_NEAR(Fox().WalkVelocityTowards(fox + c.offset).Length(), c.speed, 1e-3) << c.name;
}

// A quarter of the 540 pixel width is 135, so 27 pixels aside give 27 / 135 = 0.2. A quarter of
// the 960 pixel height is 240, so 48 pixels up also give 48 / 240 = 0.2. At 300 pixels the ratio
// is above 2 and is held at 1.
INSTANTIATE_TEST_SUITE_P(Touches, TouchWalkSpeed,
                         testing::Values(WalkCase{"far away", {300, 0}, 1}, WalkCase{"a quarter across", {135, 0}, 1},
                                         WalkCase{"just beside", {27, 0}, 0.2f},
                                         WalkCase{"a little above", {0, -48}, 0.2f}));

// The running buffs as the fox's speed reads them.
class SpeedBuffs final : public Pebblefen::Data::IBuffRegistry {
public:
    bool IsActive(Pebblefen::Data::BuffAttribute attribute,
                  std::vector<Pebblefen::Data::ActiveBuffFloat>& activeBuffs) const override {
        // The list belongs to the caller and may hold entries of an earlier call, so it is emptied
        // first. A false result thus comes with an empty list.
        activeBuffs.clear();
        for (const auto& buff : running)
            if (buff.Attribute == attribute) activeBuffs.push_back(buff);
        return !activeBuffs.empty();
    }
    // Handed out by reference, so whoever holds it sees a later increment. Changing the running
    // list doesn't touch the count; a test has to raise it itself.
    const std::uint64_t& ActivationChanges() const override { return changes; }
    std::vector<Pebblefen::Data::ActiveBuffFloat> running;
    std::uint64_t changes = 0;
};

TEST_F(FoxTest, ARunningSpeedBuffMakesTheFoxWalkFasterUntilItEnds) {
    auto buffs = std::make_shared<SpeedBuffs>();
    Pebblefen::Data::ActiveBuffFloat boost;
    boost.Attribute = Pebblefen::Data::BuffAttribute::MovementSpeed;
    boost.Value = 0.25f;
    buffs->running = {boost};
    // Bound before Start(), because the fox gets its dependencies when the container starts.
    container.Bind<Pebblefen::Data::IBuffRegistry>().FromInstance(buffs);
    Start();
    const float base = Fox().MovementSpeed().Base();
    // With a base of zero, both speed checks below would hold for a fox that never moves.
    ASSERT_GT(base, 0);
    ui.Input().Down({270, 400}, 1);
    Frame();
    ui.Input().Move({370, 400}, 1);  // the stick at full length to the right
    Frame(2);
    EXPECT_NEAR(Fox().Velocity().Length(), base * 1.25f, 1e-3);
    buffs->running.clear();
    // No frame runs between this and the next check, so the velocity has to follow the new count
    // as soon as it is asked for. The boost of 0.25 made it 1.25 times the base; now it is the
    // base again.
    ++buffs->changes;  // the buff's end announced
    EXPECT_NEAR(Fox().Velocity().Length(), base, 1e-3);
}

// LastMoveTime is compared exactly, since a touch on the HUD must not write it at all. The second
// touch, at y 100, is 380 pixels above the fox in the middle of the screen and beyond the 240 of
// full speed, which shows that the HUD touch left nothing blocked.
TEST_F(FoxTest, ATouchOnTheHudDoesNotWalkNorCountAsMovement) {
    settings->movement = "TouchWalk";
    Start();
    const double before = Fox().LastMoveTime;
    Frame(5);
    ui.Input().Down({270, 900}, 1);
    Frame(5);
    EXPECT_EQ(Fox().MoveDirection().Length(), 0);
    EXPECT_EQ(Fox().LastMoveTime, before);
    ui.Input().Up({270, 900}, 1);
    Frame();
    ui.Input().Down({270, 100}, 1);
    Frame(5);
    EXPECT_GT(Fox().MoveDirection().y, 0.99f) << "towards the top, at full speed";
}

TEST_F(FoxTest, SettingsThatNameNoModeAreLoggedAndFallBack) {
    settings->movement = "Hover";
    settings->stick = "Sometimes";
    // The capture must exist before Start(), because the settings are parsed and the errors logged
    // during startup.
    TestSupport::LogCapture log;
    Start();
    EXPECT_EQ(Fox().Movement(), MovementType::Stick);
    EXPECT_EQ(Stick().Mode(), FloatingStick::VisibleMode::Hidden);
    const auto errors = log.Messages(Engine::LogLevel::Error);
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Could not parse movement setting: Hover")));
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("ShowOnScreenStick names no mode: 'Sometimes'")));
}

struct PlaceCase {
    const char* name;
    Engine::Vec2 saved;  // the world record's position, zero for never
    const char* tag;     // the player record's destination tag, "" for none
    Engine::Vec2 placed;
};

class Placement : public FoxTest, public testing::WithParamInterface<PlaceCase> {};

// A tag goes before the saved position and is used up by the start, even when no destination
// carries it. One forced save goes with a tag and none without. The cameras are checked along with
// the fox, so that the view doesn't stay behind at the old place.
TEST_P(Placement, PutsTheFoxAndBothCamerasThere) {
    const auto& c = GetParam();
    world->record.Position = {c.saved.x, c.saved.y, 0};
    if (*c.tag) player->record.DestinationPositionTag = std::string(c.tag);
    Start(/*withTracker=*/true);
    Frame(60);  // the fade out and in
    EXPECT_NEAR(FoxAt().x, c.placed.x, 1e-4) << c.name;
    EXPECT_NEAR(FoxAt().y, c.placed.y, 1e-4) << c.name;
    EXPECT_NEAR(Engine::WorldPositionOf(Obj("FreeCamera")).x, c.placed.x, 1e-4);
    EXPECT_NEAR(Engine::WorldPositionOf(Obj("PlayerCamera")).y, c.placed.y, 1e-4);
    EXPECT_FALSE(player->record.DestinationPositionTag) << "the tag is cleared";
    EXPECT_EQ(player->forced, *c.tag ? 1 : 0);
}

// A saved position on a walkable cell is kept as it is: (3, 2) isn't moved to the middle of its
// cell. One off the island goes to the middle of the nearest cell: from (30, 2) that is the cell
// (4, 2), so (4.5, 2.5).
INSTANTIATE_TEST_SUITE_P(Starts, Placement,
                         testing::Values(PlaceCase{"first_start_at_the_starting_position", {0, 0}, "", {0, -1}},
                                         PlaceCase{"a_restart_where_it_was", {3, 2}, "", {3, 2}},
                                         PlaceCase{"a_trip_to_the_dock", {3, 2}, "CafeDock", {2, -4}},
                                         PlaceCase{"a_tag_no_destination_has", {3, 2}, "Harbour", {3, 2}},
                                         PlaceCase{"off_the_island_to_the_nearest_cell", {30, 2}, "", {4.5f, 2.5f}}),
                         [](const testing::TestParamInfo<PlaceCase>& p) { return std::string(p.param.name); });

TEST_F(FoxTest, AResetTakesItToTheStartAndALiftSavesWhereItStands) {
    world->record.Position = {3, 2, 0};
    Start(/*withTracker=*/true);
    Frame(60);
    container.Bus().Fire(PlayerPositionTracker::ResetSignal{});
    EXPECT_FLOAT_EQ(world->record.Position.y, -1) << "stored at once, before the fade";
    // A total of 1 also shows that placing the fox at startup asked for no save of its own.
    EXPECT_EQ(world->requested, 1);
    Frame(60);
    EXPECT_NEAR(FoxAt().y, -1, 1e-4);
    ui.Input().Down({270, 400}, 1);
    Frame();
    // The finger goes up where it came down, so the save must come from the lift itself and not
    // from a walk.
    ui.Input().Up({270, 400}, 1);
    Frame();
    EXPECT_EQ(world->requested, 2);
    EXPECT_NEAR(world->record.Position.x, FoxAt().x, 1e-4);
}

}  // namespace

namespace {

// The trail from the fox to a destination: one footprint per cell past the fox's own, following
// the fox as it walks, nothing when there is no way, all gone at Clear.
class FoxTrail : public FoxTest {
protected:
    // The island's walkable cells, as the island's load hands them to the fox.
    void StartOnIsland() {
        Start();
        // Stands in for the tracker, which this fixture leaves out so that the fox stays at the
        // origin. Start() has to come first, as it loads the scene in which both objects are
        // looked up.
        Fox().SetNavigation(Obj("Walkable").GetComponent<Engine::NavigationGrid>());
    }
    PathRenderer& Trail() { return *Obj("PathRenderer").GetComponent<PathRenderer>(); }
    // Footprints that went back to the pool stay in the group as inactive children, so the number
    // of children alone would not tell how many are showing.
    std::size_t ActiveFootprints() {
        std::size_t n = 0;
        if (auto* group = runtime.Scenes().FindByPath("Footprints"))
            for (auto& child : group->Children())
                if (child->ActiveSelf()) ++n;
        return n;
    }
};

TEST_F(FoxTrail, LaysAFootprintOnEachCellOfTheWayButTheFoxsOwn) {
    StartOnIsland();
    const Engine::Vec2 fox = FoxAt();
    Trail().DrawPathTo({fox.x + 4, fox.y});
    Frame();
    ASSERT_TRUE(Trail().IsSet());
    const auto& cells = Trail().GridPath();
    // Asserted rather than expected, because the sizes are unsigned: with an empty path, size() -
    // 1 below would wrap to a huge number. The path begins with the fox's own cell, so footprint i
    // lies on cell i + 1.
    ASSERT_GE(cells.size(), 4u);
    EXPECT_EQ(Trail().Footprints().size(), cells.size() - 1);
    EXPECT_EQ(ActiveFootprints(), cells.size() - 1);
    for (std::size_t i = 0; i + 1 < Trail().Footprints().size(); ++i)
        EXPECT_EQ(Engine::WorldPositionOf(*Trail().Footprints()[i]->Owner()), cells[i + 1]);
    // Every frame lays the trail again from the same pool: no footprint is made twice.
    const std::size_t made = runtime.Scenes().FindByPath("Footprints")->Children().size();
    Frame(10);
    EXPECT_EQ(runtime.Scenes().FindByPath("Footprints")->Children().size(), made);
}

// Being set and having a way are separate states. An unreachable destination leaves the path empty
// but the trail set, and the second DrawPathTo replaces the first without a Clear() between them.
TEST_F(FoxTrail, ADestinationInTheFoxsCellOrOutOfReachLaysNone) {
    StartOnIsland();
    Trail().DrawPathTo(FoxAt());
    Frame();
    EXPECT_TRUE(Trail().Footprints().empty());
    Trail().DrawPathTo({60, 60});  // farther than the snap distance from any walkable cell
    Frame();
    EXPECT_TRUE(Trail().IsSet()) << "it keeps trying while set";
    EXPECT_TRUE(Trail().GridPath().empty());
    EXPECT_EQ(ActiveFootprints(), 0u);
}

TEST_F(FoxTrail, TheTrailShortensAsTheFoxWalksItAndClearTakesEveryFootprintBack) {
    StartOnIsland();
    const Engine::Vec2 start = FoxAt();
    Trail().DrawPathTo({start.x + 4, start.y});
    Frame();
    const std::size_t before = Trail().Footprints().size();
    Fox().NavigateTo({start.x + 4, start.y});
    // At 2 units a second this is about 2.4 of the 4 units, so the fox has left cells behind but
    // hasn't arrived, and the trail has shortened while still in use.
    Frame(60);
    EXPECT_LT(Trail().Footprints().size(), before);
    Trail().Clear();
    EXPECT_FALSE(Trail().IsSet());
    // Checked without a frame in between, so Clear() itself has to take the footprints back and
    // can't leave that to the next update.
    EXPECT_EQ(ActiveFootprints(), 0u);
}

}  // namespace
