// The fox's body in motion: the walk cycle of its facing with a footstep as each foot lands and
// the idle frame of the facing it stopped in; the body put back under the fox once a second; the
// intro that lays it face down until the tutorial has it get up; a teleport made in a scene; and
// a walk the fox makes by itself round the cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/NpcData.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/Clock.h"
#include "platform/base/RandomSource.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Timers.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/NavigationGrid.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/RewardsTestDoubles.h"
#include "support/FakeLifecycle.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "support/ShippedContent.h"
#include "ui/AudioClips.h"
#include "world/avatar/FoxAnimation.h"
#include "world/avatar/FoxController.h"
#include "world/avatar/FoxCostume.h"
#include "world/avatar/FoxIntroAnimation.h"
#include "world/avatar/IAvatarSettings.h"
#include "world/avatar/MovePlayerBehaviour.h"
#include "world/camera/InputHelper.h"
#include "world/camera/InputManager.h"

using namespace Pebblefen::World;

namespace {

// 50 of these frames make one second; the frame counts in the tests below are chosen from that.
constexpr double kFrame = 0.02;

using TestSupport::ShippedPath;

// Fixed settings: the fox is steered by the stick, and the tests move it through pointer input on
// the scene's floating stick.
class StickSettings final : public IAvatarSettings {
public:
    std::string MovementType() override { return "Stick"; }
    std::string ShowOnScreenStick() override { return "Hidden"; }
};

// A 540 x 960 screen; the fox (speed 2) at the origin with its body and face-down pose; cells
// x -5..4 at y -1 (a row) and x 4 at y -1..4 (a column up its right end); the intro's timeline
// lays it face down for a second and stands it up.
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
    position: [0, -0.5]
    components:
      - {type: Rigidbody2D}
      - {type: FoxCostume, Body: Fox/Body}
      - {type: FoxController, Speed: 2, Body: Fox/Body, controller: Fox/Body}
    children:
      - name: Body
        components: [{type: SpriteRenderer}, {type: FoxAnimation, Costume: Fox}]
      - name: Faceplant
        active: false
        components: [{type: SpriteRenderer}]
  - name: Intro
    components:
      - {type: FoxIntroAnimation, Fox: Fox/Body, Faceplant: Fox/Faceplant}
      - type: TimelinePlayer
        duration: 1.5
        tracks:
          - {target: Fox/Faceplant, property: active, keys: [[0, 1], [1, 1], [1.01, 0]]}
          - {target: Fox/Body, property: active, keys: [[0, 0], [1, 0], [1.01, 1]]}
  - name: Jetty
    components: [{type: MovePlayerBehaviour, MovePosition: [3, 2], FlipDirection: true}]
  - name: Walkable
    components: [{type: TileGrid}, {type: NavigationGrid, walkable: [[-5, -1, 4, -1], [4, -1, 4, 4]]}]
)";

// Both footstep clips begin with "Audio/Footstep", the prefix that Footsteps() counts by, so it
// does not matter which of the two is played. The mixer sits on the root object, where Start hands
// it the silent device.
const char* kAudio = R"(
name: AudioClips
components:
  - {type: AudioMixer}
  - {type: AudioClips, Mixer: AudioClips, Footstep: AudioClips/Footstep,
     FootstepSounds: [Audio/Footstep1, Audio/Footstep2]}
children:
  - name: Footstep
    components: [{type: AudioSource, clip: Audio/Footstep1, mixer: AudioClips}]
)";

// Loads the scene above into a real runtime and wires it through the container. Start is an
// ordinary method that each test calls itself, because some of them must fill the task and player
// records before anything reads them.
class FoxBody : public testing::Test {
protected:
    void Start() {
        // The log is switched for the whole process, so TearDown switches it back for the tests
        // that follow.
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({540, 960});
        // Four facings with five poses give 20 one-pixel pictures. Only their names matter: the
        // tests read the name the renderer shows, and the names carry the costume "Default" that
        // the player record is given below.
        for (const char* facing : {"Down", "Up", "Left", "Right"})
            for (const char* pose : {"Idle", "Walk0", "Walk1", "Walk2", "Walk3"})
                sprites.Add(std::string("Atlas/Fox/Default_") + facing + "_" + pose,
                            Engine::Sprite::Whole(Engine::Texture::FromPixels(1, 1, {0xffffffffu}), 1));
        player->record.ActiveCostume = "Default";
        costumes->Libraries = {"Default"};
        // The scene must be loaded before the bindings are made, since the fox's costume and
        // controller are looked up as components in it.
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "GameStart.yaml"), "GameStart",
                                                    Engine::LoadSceneMode::Additive);
        auto& sounds = runtime.Scenes().InstantiateData(Engine::ParseYaml(kAudio, "AudioClips.yaml"), nullptr);
        auto clips = sounds.GetComponentShared<Pebblefen::Ui::AudioClips>();
        sounds.GetComponent<Engine::AudioMixer>()->SetDevice(device);
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        // The engine objects are members of the fixture, so the container is lent them and does
        // not become their owner.
        container.Bind<Engine::UiSystem>().FromInstance(TestSupport::Lend(ui));
        container.Bind<Engine::Runtime>().FromInstance(TestSupport::Lend(runtime));
        container.Bind<Engine::Tweener>().FromInstance(TestSupport::Lend(tweener));
        container.Bind<Engine::Timers>().FromInstance(TestSupport::Lend(timers));
        container.Bind<Pebblefen::Framework::Core::IApplicationLifecycle>().FromInstance(TestSupport::Lend(lifecycle));
        container.Bind<IAvatarSettings>().FromInstance(settings);
        container.Bind<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>>().FromInstance(player);
        container.Bind<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::TaskState>>().FromInstance(tasks);
        container.Bind<Pebblefen::Data::CostumeData>().FromInstance(costumes);
        // The sounds' object is of this scene: the container gives it its device and dice.
        container.Bind<Engine::IAudioDevice>().FromInstance(device);
        // A fixed seed makes the random choices the same on each run.
        container.Bind<Engine::IRandomSource>().FromInstance(std::make_shared<Engine::SeededRandom>(3));
        container.Bind<Pebblefen::Ui::AudioClips>().FromInstance(clips);
        container.DeclareSignal<FoxController::StepsTakenSignal>().OptionalSubscriber();
        container.BindInterfacesAndSelfTo<InputManager>().AsSingle();
        container.Bind<InputHelper>().AsSingle();
        container.Bind<FoxCostume>().FromComponentInScene().AsSingle();
        container.Bind<FoxController>().FromComponentInScene().AsSingle();
        // Everything has to be bound by now. The single frame after it lets the scene's components
        // run once before a test looks at them.
        container.Start();
        Frame();
        auto* grid = Obj("Walkable").GetComponent<Engine::NavigationGrid>();
        // The grid is handed over by hand; the navigated walks need it for their paths.
        Fox().SetNavigation(grid);
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.RunFrame(kFrame);
    }
    // The path must name an object in the loaded scenes, because the result is dereferenced
    // without a check.
    Engine::GameObject& Obj(const char* path) { return *runtime.Scenes().FindByPath(path); }
    FoxController& Fox() { return *Obj("Fox").GetComponent<FoxController>(); }
    Engine::Vec2 FoxAt() { return Engine::WorldPositionOf(Obj("Fox")); }
    // Returns a reference to the renderer's own string, which changes as the animation runs; Walk
    // therefore copies the names it collects.
    const std::string& Shown() { return Obj("Fox/Body").GetComponent<Engine::SpriteRenderer>()->sprite; }
    // rfind from position 0 finds the prefix only at the very start of the clip's name, so other
    // sounds in the device's history are left out.
    int Footsteps() const {
        return static_cast<int>(std::count_if(device->History().begin(), device->History().end(),
                                              [](const auto& p) { return p.Clip.rfind("Audio/Footstep", 0) == 0; }));
    }
    // The stick held `offset` pixels from where it went down, for `frames` frames; the pictures
    // the body showed, each once in the order they came.
    std::vector<std::string> Walk(Engine::Vec2 offset, int frames) {
        std::vector<std::string> seen;
        // The press gets a frame of its own before the pointer moves, so the stick goes down at
        // (270, 500) and the offset is measured from there.
        ui.Input().Down({270, 500}, 1);
        Frame();
        // The stick's range is 50 pixels, so the 60 used by the tests pulls it all the way.
        ui.Input().Move(Engine::Vec2{270, 500} + offset, 1);
        for (int i = 0; i < frames; ++i) {
            Frame();
            // Compares with the last picture only: a picture that stays for several frames is
            // listed once, while Walk0 coming round again after Walk3 is listed a second time.
            if (seen.empty() || seen.back() != Shown()) seen.push_back(Shown());
        }
        ui.Input().Up(Engine::Vec2{270, 500} + offset, 1);
        // Two frames after the release let the fox stop, so Shown() is the standing picture when
        // Walk returns.
        Frame(2);
        return seen;
    }

    // The order of these members matters: the runtime is built on the clock, and the UI, the
    // tweener and the timers on the runtime.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Engine::Tweener tweener{runtime};
    Engine::Timers timers{runtime};
    TestSupport::FakeLifecycle lifecycle;
    // The device reads the runtime's own time through the fixture, so its clock follows the
    // simulated frames and not real time.
    std::shared_ptr<Engine::SilentAudioDevice> device =
        std::make_shared<Engine::SilentAudioDevice>(&ShippedPath, [this] { return runtime.GetTime().time; });
    std::shared_ptr<StickSettings> settings = std::make_shared<StickSettings>();
    std::shared_ptr<RewardsTest::CountingSaveManager<Pebblefen::Data::PlayerState>> player =
        std::make_shared<RewardsTest::CountingSaveManager<Pebblefen::Data::PlayerState>>();
    std::shared_ptr<RewardsTest::CountingSaveManager<Pebblefen::Data::TaskState>> tasks =
        std::make_shared<RewardsTest::CountingSaveManager<Pebblefen::Data::TaskState>>();
    std::shared_ptr<Pebblefen::Data::CostumeData> costumes = std::make_shared<Pebblefen::Data::CostumeData>();
    // Declared last and so destroyed first, before the objects it was lent.
    Di::Container container{"GameStart"};
};

TEST_F(FoxBody, WalksTheCycleOfItsFacingWithAFootstepAsEachFootLandsThenStandsInThatFacing) {
    Start();
    EXPECT_EQ(Shown(), "Atlas/Fox/Default_Down_Idle");
    // 0.15 s a frame: 36 frames of 0.02 s pass the cycle once and start it again.
    const auto seen = Walk({60, 0}, 36);
    const std::vector<std::string> cycle{"Atlas/Fox/Default_Right_Walk0", "Atlas/Fox/Default_Right_Walk1",
                                         "Atlas/Fox/Default_Right_Walk2", "Atlas/Fox/Default_Right_Walk3",
                                         "Atlas/Fox/Default_Right_Walk0"};
    // Guards the subtraction below, which would step before the start of a shorter list.
    ASSERT_GE(seen.size(), cycle.size());
    // Only the tail is compared, so a picture shown before the first step does not matter.
    EXPECT_EQ(std::vector<std::string>(seen.end() - static_cast<long>(cycle.size()), seen.end()), cycle);
    // A foot lands on Walk0 and Walk2. The walk shows Walk0, Walk2 and Walk0 again, which makes 3.
    EXPECT_EQ(Footsteps(), 3) << "the first, the third and the first frame again";
    EXPECT_EQ(Shown(), "Atlas/Fox/Default_Right_Idle");
    Frame(20);
    EXPECT_EQ(Footsteps(), 3) << "no footstep standing";
}

// One pull of the stick with the picture expected while walking and the one after letting go, both
// without the common "Atlas/Fox/Default_" start.
struct FacingCase {
    const char* name;
    Engine::Vec2 offset;  // the stick's pull, screen pixels (y down)
    const char* walk;
    const char* idle;
};

class Facings : public FoxBody, public testing::WithParamInterface<FacingCase> {};

TEST_P(Facings, WalkAndStandTheWayTheFoxWent) {
    const auto& c = GetParam();
    Start();
    // Five frames are 0.1 s, less than the 0.15 s of one picture, so the last one seen is still
    // Walk0.
    const auto seen = Walk(c.offset, 5);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), std::string("Atlas/Fox/Default_") + c.walk) << c.name;
    EXPECT_EQ(Shown(), std::string("Atlas/Fox/Default_") + c.idle) << c.name;
}

// The y axis points down the screen, so -60 is a pull upwards. In "mostly_up" the pull is (20,
// -60), and the longer axis decides the facing. The names become part of the test names, where
// gtest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ways, Facings,
                         testing::Values(FacingCase{"right", {60, 0}, "Right_Walk0", "Right_Idle"},
                                         FacingCase{"left", {-60, 0}, "Left_Walk0", "Left_Idle"},
                                         FacingCase{"down", {0, 60}, "Down_Walk0", "Down_Idle"},
                                         FacingCase{"mostly_up", {20, -60}, "Up_Walk0", "Up_Idle"}),
                         [](const testing::TestParamInfo<FacingCase>& p) { return std::string(p.param.name); });

TEST_F(FoxBody, TheBodyIsPutBackUnderTheFoxOnceASecond) {
    Start();
    auto& body = Obj("Fox/Body");
    body.GetTransform().localPosition = {0.3f, -0.2f};
    // 10 frames are 0.2 s, so the moved body is still where it was put. The 45 after them bring
    // the total to 1.1 s, past the first reset.
    Frame(10);
    EXPECT_FLOAT_EQ(body.GetTransform().localPosition.x, 0.3f) << "not before the second is up";
    Frame(45);
    EXPECT_FLOAT_EQ(body.GetTransform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(body.GetTransform().localPosition.y, 0);
    // The timers' keeper ended (its scene unloaded): the loop starts again.
    timers.CancelAll();
    body.GetTransform().localPosition = {0.3f, -0.2f};
    Frame(55);
    EXPECT_FLOAT_EQ(body.GetTransform().localPosition.x, 0);
}

// The intro counts as done if either record says so. The task record's marker and the player's
// flag are given separately, so all four combinations are covered.
struct IntroCase {
    const char* name;
    std::vector<std::string> activated;  // the task record's before the start
    bool introCompleted;                 // the player record's
    bool standing;                       // the fox shown and the face-down pose hidden
    std::vector<std::string> after;      // the activated list after the start
};

class IntroStarts : public FoxBody, public testing::WithParamInterface<IntroCase> {};

TEST_P(IntroStarts, LeaveTheSceneAsMadeUntilTheIntroIsDone) {
    const auto& c = GetParam();
    // Both records are filled before Start, because the scene's components may read them as soon
    // as the container and the first frame run.
    tasks->record.ActivatedTasks = c.activated;
    player->record.IsIntroCompleted = c.introCompleted;
    // As made here: the fox lying face down.
    Start();
    // Both objects are switched on so that the call below starts from a known picture, whatever
    // the first frame did. Whether the face-down pose is still on afterwards is then the work of
    // that call alone.
    Obj("Fox/Body").SetActive(true);
    Obj("Fox/Faceplant").SetActive(true);
    Obj("Intro").GetComponent<FoxIntroAnimation>()->Start();
    EXPECT_EQ(Obj("Fox/Faceplant").ActiveSelf(), !c.standing) << c.name;
    EXPECT_EQ(tasks->record.ActivatedTasks, c.after) << c.name;
    // The marker is added in memory without forcing a write.
    EXPECT_EQ(tasks->forced, 0) << "saved with the next save";
}

// The third row is the one that changes the record: the flag is set but the marker is missing, so
// it is appended after "X". The fourth has both and must not get the marker twice.
INSTANTIATE_TEST_SUITE_P(
    Records, IntroStarts,
    testing::Values(
        IntroCase{"a_new_player", {}, false, false, {}},
        IntroCase{"the_intro_recorded", {"FoxIntroAnimationComplete"}, false, true, {"FoxIntroAnimationComplete"}},
        IntroCase{"an_old_player_without_the_marker", {"X"}, true, true, {"X", "FoxIntroAnimationComplete"}},
        IntroCase{"both", {"FoxIntroAnimationComplete"}, true, true, {"FoxIntroAnimationComplete"}}),
    [](const testing::TestParamInfo<IntroCase>& p) { return std::string(p.param.name); });

TEST_F(FoxBody, TheIntroPlaysOnceTheTutorialActivatesItAndItsEndIsSavedForGood) {
    Start();
    Frame(10);
    EXPECT_FALSE(Obj("Fox/Faceplant").ActiveSelf()) << "nothing plays before the tutorial asks";
    // The task is added straight to the record, with no signal sent, so the intro has to notice it
    // by itself in the frames that follow.
    tasks->record.ActivatedTasks.push_back("FoxIntroAnimation");
    Frame(5);
    EXPECT_TRUE(Obj("Fox/Faceplant").ActiveSelf()) << "face down";
    EXPECT_FALSE(Obj("Fox/Body").ActiveSelf());
    // 55 frames, 1.1 s, have passed since the request: beyond the keys at 1.01 that swap the two
    // objects, but short of the timeline's 1.5 s. The pose has changed while the completion is not
    // yet recorded.
    Frame(50);
    EXPECT_FALSE(Obj("Fox/Faceplant").ActiveSelf()) << "up";
    EXPECT_TRUE(Obj("Fox/Body").ActiveSelf());
    EXPECT_TRUE(tasks->record.ActivatedTasks.size() == 1) << "not before the timeline's end";
    // 85 frames in all are 1.7 s, so the timeline has ended. The marker is written with one forced
    // save.
    Frame(30);
    EXPECT_EQ(tasks->record.ActivatedTasks,
              (std::vector<std::string>{"FoxIntroAnimation", "FoxIntroAnimationComplete"}));
    EXPECT_EQ(tasks->forced, 1);
    // Two more seconds with the request still in the record: the completion marker beside it keeps
    // the intro from playing again.
    Frame(100);
    EXPECT_EQ(tasks->forced, 1) << "played once";
    EXPECT_TRUE(Obj("Fox/Body").ActiveSelf());
}

TEST_F(FoxBody, ASceneTeleportFadesTheFoxThereAndTurnsItRight) {
    Start();
    Obj("Jetty").GetComponent<MovePlayerBehaviour>()->Invoke();
    // 0.2 s into the fade the fox has not moved; it jumps in one go later, so x is exactly 0 here
    // and exactly 3 after 1.2 s.
    Frame(10);
    EXPECT_FLOAT_EQ(FoxAt().x, 0) << "still there while it fades out";
    Frame(50);
    EXPECT_FLOAT_EQ(FoxAt().x, 3);
    EXPECT_FLOAT_EQ(FoxAt().y, 2);
    EXPECT_TRUE(Fox().IsFlipped);
    // 3 is the facing to the right, which the scene asks for with FlipDirection.
    EXPECT_EQ(Fox().Facing(), 3);
}

TEST_F(FoxBody, ANavigatedWalkGoesRoundTheCellsToItsDestination) {
    Start();
    Engine::NavigationPath path;
    // The point is above the row and left of the column, so there is no cell under it. The call
    // returns false and leaves the path without corners.
    EXPECT_FALSE(Fox().CalculatePath({0.5f, 2.5f}, path)) << "off the cells";
    EXPECT_TRUE(path.corners.empty());
    // The middle of a cell in the column. The straight line to it from (0, -0.5) leaves the cells,
    // so the fox has to go along the row first and then up.
    Fox().NavigateTo({4.5f, 3.5f});
    EXPECT_TRUE(Fox().IsNavigating());
    float highest = -1;
    // The way is 4.5 units along the row and 4 up the column, 4.25 s at speed 2, so the fox
    // arrives with time to spare.
    for (int i = 0; i < 250; ++i) {  // 5 s at 2 units a second: 8.5 units to walk
        Frame();
        const Engine::Vec2 at = FoxAt();
        // Checked after each frame and not just at the end, so cutting the corner between the row
        // and the column would be caught.
        EXPECT_TRUE(Obj("Walkable").GetComponent<Engine::NavigationGrid>()->IsWalkable(at)) << at.x << ", " << at.y;
        highest = std::max(highest, at.y);
    }
    EXPECT_NEAR(FoxAt().x, 4.5f, 1e-4);
    EXPECT_NEAR(FoxAt().y, 3.5f, 1e-4);
    EXPECT_FALSE(Fox().IsNavigating()) << "arrived";
    EXPECT_EQ(Fox().Facing(), 1) << "the last leg went up";
    // The distance is added up in the player's record as the fox moves; the wide tolerance allows
    // for small differences along the way.
    EXPECT_NEAR(player->record.DistanceTravelled, 8.5, 1.0) << "along the row, then up the column";
}

TEST_F(FoxBody, TheStickTakesOverFromANavigatedWalk) {
    Start();
    Fox().NavigateTo({4.5f, 3.5f});
    // 0.1 s at speed 2 is at most 0.2 units to the right, so the fox is still near its start when
    // the stick is pulled.
    Frame(5);
    ASSERT_TRUE(Fox().IsNavigating());
    Walk({-60, 0}, 10);
    EXPECT_FALSE(Fox().IsNavigating());
    // Walk runs 13 frames. If the navigated walk had gone on, 18 frames in all would have carried
    // the fox to about 0.72, beyond this limit.
    EXPECT_LT(FoxAt().x, 0.5f) << "walked back left";
}

}  // namespace
