// The game's input maps and the readers beside them: the embedded asset's maps, focus switching
// every map, the hand-over to the free rig after a world load, pen taps sharing their press
// flag with the pan reader, and the merge camera's fit over screens, bars and canvas scalers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/MergeArea.h"
#include "data/cloud/IWorldLoaded.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Rigidbody2D.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VirtualCamera.h"
#include "rewards/MultiRewardView.h"
#include "support/FakeLifecycle.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "world/camera/CameraControl.h"
#include "world/camera/Controls.h"
#include "world/camera/InputHelper.h"
#include "world/camera/InputManager.h"
#include "world/camera/IslandControls.h"
#include "world/camera/MergeCameraFit.h"
#include "world/camera/NoMovementCameraControl.h"
#include "world/camera/PlayerCamera.h"

using namespace Pebblefen::World;

namespace {

// Seconds per simulated frame. The pen cases count their press length in these steps, so changing
// the value moves them across the tap's time limit.
constexpr double kFrame = 0.02;

// A case's name as a test name: its words joined by underscores.
template <class T>
std::string CaseName(const testing::TestParamInfo<T>& param) {
    // Test names may hold just letters, digits and underscores, and must differ within a suite.
    // "held 0.3 s" becomes "held_0_3_s", so two cases whose names differ in punctuation alone
    // would collide. The cast to unsigned char matters because std::isalnum is undefined for
    // negative char values.
    std::string n = param.param.name;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

// Carries no data: firing it on the container's bus is how a test says that a world has finished
// loading.
struct Loaded {};

// The world loader's notice over a test signal.
class WorldLoadedOnBus final : public Pebblefen::Data::IWorldLoaded {
public:
    // The bus is borrowed, not owned. Here it is the container's own bus, so this object must not
    // be used after the container is gone.
    explicit WorldLoadedOnBus(Di::SignalBus& bus) : bus_(bus) {}
    Di::Subscription OnWorldLoaded(std::function<void()> handler) override {
        return bus_.Subscribe<Loaded>(std::move(handler));
    }

private:
    Di::SignalBus& bus_;
};

// The starting state is the opposite of what a world load must leave: the free rig is inactive
// with its control disabled, and the player camera is active. The two sizes differ on purpose of
// the check: 9.6 on the main camera against 5 on the free rig's lens, so a zoom of 9.6 on the rig
// can have come from the main camera but not from its own lens.
const char* kScene = R"(
scene: GameStart
objects:
  - name: Main Camera
    tag: MainCamera
    components: [{type: Camera, orthographicSize: 9.6}]
  - name: FreeCamera
    active: false
    components:
      - {type: VirtualCamera, orthographicSize: 5}
      - {type: CameraControl, enabled: false}
  - name: PlayerCamera
    components:
      - {type: VirtualCamera, priority: 20}
      - {type: PlayerCamera, virtualCamera: PlayerCamera}
)";

// Builds a small game around the real input classes: the scene above, a container with the
// bindings they need, and touch, pen and application events that the tests drive by hand. Each
// test gets a new instance, so switched maps and half-finished presses don't carry over to the
// next one.
class InputMapsTest : public testing::Test {
protected:
    // The scene is loaded and handed to the container first, because the two camera bindings look
    // for their components in it. Bindings and signal declarations come before Start, and one
    // frame runs after it, so the tests begin with a game that is already running.
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "GameStart.yaml"), "GameStart",
                                                    Engine::LoadSceneMode::Additive);
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        // These services are members of the fixture, so the container must not end up destroying
        // them.
        container.Bind<Engine::UiSystem>().FromInstance(TestSupport::Lend(ui));
        container.Bind<Engine::Runtime>().FromInstance(TestSupport::Lend(runtime));
        container.Bind<Engine::Tweener>().FromInstance(TestSupport::Lend(tweener));
        container.Bind<Pebblefen::Framework::Core::IApplicationLifecycle>().FromInstance(TestSupport::Lend(lifecycle));
        container.Bind<Pebblefen::Data::IWorldLoaded>().FromInstance(
            std::make_shared<WorldLoadedOnBus>(container.Bus()));
        container.DeclareSignal<Loaded>();
        container.DeclareSignal<Pebblefen::Board::MergeArea::ShowInventorySignal>();
        container.DeclareSignal<Pebblefen::Board::MergeArea::HideSignal>();
        container.DeclareSignal<Pebblefen::Rewards::MultiRewardView::StartedSignal>();
        container.DeclareSignal<Pebblefen::Rewards::MultiRewardView::FinishedSignal>();
        container.DeclareSignal<PlayerCamera::ForcePositionSignal>().OptionalSubscriber();
        container.BindInterfacesAndSelfTo<InputManager>().AsSingle();
        container.Bind<InputHelper>().AsSingle();
        container.Bind<CameraControl>().FromComponentInScene().AsSingle();
        container.Bind<PlayerCamera>().FromComponentInScene().AsSingle();
        // No test resolves this class by hand. NonLazy has it built with the container, so it is
        // in place before a test fires its first signal.
        container.BindInterfacesAndSelfTo<NoMovementCameraControl>().AsSingle().NonLazy();
        container.Start();
        runtime.RunFrame(kFrame);
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // The path must exist, as the result is dereferenced unchecked. The lookup has to find
    // inactive objects as well: the world load test reads the player camera after it was switched
    // off.
    Engine::GameObject& Obj(const char* path) { return *runtime.Scenes().FindByPath(path); }
    // Works just while the manager still holds its maps. GetControls returns null after quitting,
    // so the quit test asks the manager itself instead of calling this.
    Controls& Maps() { return *container.Resolve<InputManager>()->GetControls(); }

    // The order matters in both directions. The runtime takes the clock, and the UI takes the
    // runtime and the sprites, so each is declared after what it needs. The container comes last
    // and is therefore destroyed first, while the services lent to it still exist.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Engine::Tweener tweener{runtime};
    TestSupport::FakeLifecycle lifecycle;
    Di::Container container{"GameStart"};
};

// Checks the asset as the manager holds it after start, with nothing switched by the test, so the
// enabled flags show the state the game begins in.
TEST_F(InputMapsTest, TheEmbeddedAssetHasItsThreeMapsAllOn) {
    auto& asset = *Maps().asset;
    EXPECT_EQ(asset.Name(), "Controls");
    EXPECT_EQ(asset.Version(), 1);
    EXPECT_TRUE(Maps().controlSchemes().empty());
    ASSERT_EQ(asset.Maps().size(), 3u);
    EXPECT_TRUE(Maps().Player().enabled());
    EXPECT_TRUE(Maps().Cutscene().Get().Enabled());
    EXPECT_EQ(Maps().Player().Touch().Bindings().size(), 4u);
    EXPECT_EQ(Maps().Decorate().TouchDelta().Type(), Engine::InputActionType::Button);
}

// The JSON is well formed but has no Cutscene or Decorate map. The failure has to come from the
// constructor, before anyone can hold a Controls object with parts that lead nowhere.
TEST_F(InputMapsTest, AnAssetWithoutAMapTheGameNamesIsAnErrorWhenBuilt) {
    EXPECT_THROW(Controls(R"({"name": "Controls", "maps": [{"name": "Player", "actions": []}]})"), std::runtime_error);
}

TEST_F(InputMapsTest, ThePlayerTouchFollowsTheFingerAndItsPosition) {
    int started = 0, canceled = 0;
    Engine::Vec2 last;
    // The handles stay in locals for the whole test. They are declared after the counters and the
    // vector that their handlers capture by reference, so they are also destroyed before them.
    auto a = Maps().Player().Touch().OnStarted([&](const Engine::InputAction&) { ++started; });
    auto b = Maps().Player().Touch().OnCanceled([&](const Engine::InputAction&) { ++canceled; });
    auto c = Maps().Player().TouchPos().OnPerformed([&](const Engine::InputAction& x) { last = x.ReadVector2(); });
    ui.Input().Down({100, 200}, 1);
    runtime.RunFrame(kFrame);
    ui.Input().Move({120, 210}, 1);
    runtime.RunFrame(kFrame);
    // Still 1 after the move: a finger that slides continues the same touch and does not start a
    // new one.
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(last.x, 120);
    ui.Input().Up({120, 210}, 1);
    runtime.RunFrame(kFrame);
    EXPECT_EQ(canceled, 1);
}

// Focus does not restore what was on before. Player is off when focus goes, yet comes back on with
// the others, so code that wants a map to stay off must switch it off again after a focus change.
TEST_F(InputMapsTest, RegainingFocusSwitchesEveryMapOnEvenOneADialogSwitchedOff) {
    Maps().Player().Disable();
    lifecycle.Focus(false);
    EXPECT_FALSE(Maps().asset->AnyEnabled());
    lifecycle.Focus(true);
    EXPECT_TRUE(Maps().Player().enabled());
    EXPECT_TRUE(Maps().Decorate().Get().Enabled());
    EXPECT_TRUE(Maps().Cutscene().Get().Enabled());
}

// Quitting must also drop the manager's focus handler, which the empty handler list shows. A
// handler left behind would reach for maps that no longer exist.
TEST_F(InputMapsTest, AfterQuittingTheMapsAreGoneAndFocusIsIgnored) {
    lifecycle.Quit();
    EXPECT_EQ(container.Resolve<InputManager>()->GetControls(), nullptr);
    EXPECT_TRUE(lifecycle.focus.empty());
    lifecycle.Focus(true);  // nothing to switch, nothing breaks
}

// The second pass proves that the manager's reaction is not a one-time one. It switches the player
// camera and the Player map back on first, but leaves the free rig active from the first pass, so
// the hand-over must also work when the rig is already running.
TEST_F(InputMapsTest, AfterEveryWorldLoadTheFreeRigTakesOverWithThePlayerMapOff) {
    for (int load = 0; load < 2; ++load) {
        Obj("PlayerCamera").SetActive(true);
        Maps().Player().Enable();
        container.Bus().Fire(Loaded{});
        EXPECT_FALSE(Maps().Player().enabled());
        EXPECT_TRUE(Maps().Cutscene().Get().Enabled());
        EXPECT_FALSE(Obj("PlayerCamera").ActiveSelf());
        EXPECT_TRUE(Obj("FreeCamera").ActiveSelf());
        auto& rig = *Obj("FreeCamera").GetComponent<CameraControl>();
        EXPECT_TRUE(rig.Enabled());
        EXPECT_FLOAT_EQ(rig.CurrentZoom(), 9.6f) << "the main camera's zoom";
    }
}

TEST_F(InputMapsTest, TheBoardTakesTheWalkingInputTheBodyAndTheLockAndGivesThemBackWithTheZoom) {
    auto& fox = runtime.Scenes().GetSceneByName("GameStart")->CreateObject("Fox");
    auto& body = fox.AddComponent<Engine::Rigidbody2D>();
    // Built by hand on the container's single instances, so what it does to the maps and the rig
    // can be read back through Maps() and rig.
    IslandControls island(container.Resolve<InputManager>(), container.Resolve<CameraControl>());
    island.AvatarBody = Engine::Ref<Engine::Rigidbody2D>(fox.GetComponentShared<Engine::Rigidbody2D>());
    auto& rig = *container.Resolve<CameraControl>();
    rig.SetZoom(9);
    rig.CaptureZoom(CameraControl::Capture::Board);  // the board's show signal
    island.TakeForBoard();
    EXPECT_FALSE(Maps().Player().enabled());
    EXPECT_FALSE(body.simulated);
    EXPECT_TRUE(rig.IsLocked);
    island.GiveBackFromBoard();  // also a close that never sent the hide signal
    EXPECT_TRUE(Maps().Player().enabled());
    EXPECT_TRUE(body.simulated);
    EXPECT_FALSE(rig.IsLocked);
    EXPECT_FLOAT_EQ(rig.CurrentZoom(), 9);
    // The frame lets the destruction finish. From here on the body reference must not be read;
    // IslandControls holds its own Ref, which has to cope with the avatar being gone.
    runtime.Destroy(fox);
    runtime.RunFrame(kFrame);
    island.TakeForBoard();  // the avatar is gone: only the map and the lock
    EXPECT_TRUE(rig.IsLocked);
}

struct PenCase {
    const char* name;
    int heldFrames;  // frames between press and release, 0.02 s each
    float moved;     // pixels between press and release
    bool panFirst;   // the pan reader reads the pen before the tap reader each frame
    bool tap;
};

// Joins the fixture with WithParamInterface, not TestWithParam, because InputMapsTest already
// derives from testing::Test and a second Test base would make the class ambiguous.
class PenTap : public InputMapsTest, public testing::WithParamInterface<PenCase> {};

// The press is read at time 0 and the release heldFrames + 1 frames later, since each reading is
// followed by a frame. 5 held frames give 6 x 0.02 = 0.12 s, 13 give 0.28 s and 15 give 0.32 s, so
// the two long cases lie on either side of 0.3 s.
TEST_P(PenTap, IsAShortStillPressTheTapReaderSawBegin) {
    const auto& c = GetParam();
    auto helper = container.Resolve<InputHelper>();
    auto& devices = ui.Devices();
    int taps = 0;
    Engine::Vec2 tapAt;
    // Both readers look at the pen in each frame, and then time moves on. Their order decides the
    // outcome, because the one that looks first takes the start of the press.
    auto readFrame = [&] {
        Engine::Vec2 delta, at;
        bool overGui = true;
        if (c.panFirst) helper->TryGetInputWithDelta(delta, overGui);
        if (helper->DetectPenTap(at)) {
            ++taps;
            tapAt = at;
        }
        if (!c.panFirst) helper->TryGetInputWithDelta(delta, overGui);
        runtime.RunFrame(kFrame);
    };
    devices.SetPen(true, {300, 300});
    readFrame();
    for (int i = 0; i < c.heldFrames; ++i) {
        // Spreads the movement evenly and reaches the full distance on the last held frame. With
        // 19 pixels over 5 frames the pen stands at 303.8, 307.6 and so on up to 319. With no held
        // frames the loop is skipped, so there is no division by zero.
        devices.SetPen(true, {300 + c.moved * (i + 1) / c.heldFrames, 300});
        readFrame();
    }
    devices.SetPen(false, {300 + c.moved, 300});
    readFrame();
    EXPECT_EQ(taps, c.tap ? 1 : 0) << c.name;
    if (c.tap) {
        EXPECT_FLOAT_EQ(tapAt.x, 300) << "where the press began";
    }
}

// The distance limit is exclusive: 19 pixels still count as a tap, 20 do not. The last case equals
// the first in time and movement and differs just in who reads first.
INSTANTIATE_TEST_SUITE_P(Presses, PenTap,
                         testing::Values(PenCase{"quick still press", 5, 0, false, true},
                                         PenCase{"moved a little", 5, 19, false, true},
                                         PenCase{"moved 20 pixels", 5, 20, false, false},
                                         PenCase{"held 0.3 s", 15, 0, false, false},
                                         PenCase{"just under 0.3 s", 13, 0, false, true},
                                         PenCase{"seen first by the pan reader", 5, 0, true, false}),
                         CaseName<PenCase>);

// No frame runs here, so the movement is measured from one reading to the next: (130, 90) after
// (100, 100) gives (30, -10). overGui starts as true, so the false afterwards must have been
// written by the reader.
TEST_F(InputMapsTest, ThePanReaderTakesThePensMovementNeverOverTheUi) {
    auto helper = container.Resolve<InputHelper>();
    Engine::Vec2 delta;
    bool overGui = true;
    ui.Devices().SetPen(true, {100, 100});
    EXPECT_TRUE(helper->TryGetInputWithDelta(delta, overGui));
    EXPECT_FLOAT_EQ(delta.x, 0) << "no movement on the first reading";
    EXPECT_FALSE(overGui);
    ui.Devices().SetPen(true, {130, 90});
    EXPECT_TRUE(helper->TryGetInputWithDelta(delta, overGui));
    EXPECT_FLOAT_EQ(delta.x, 30);
    EXPECT_FLOAT_EQ(delta.y, -10);
    Engine::Vec2 at;
    EXPECT_TRUE(helper->TryGetPosition(at));
    EXPECT_FLOAT_EQ(at.x, 130);
    ui.Devices().SetPen(false, {130, 90});
    EXPECT_FALSE(helper->TryGetInputWithDelta(delta, overGui));
    EXPECT_FALSE(helper->TryGetPosition(at));
}

// Screen and bars are in pixels; size is the expected orthographic size, half of the height the
// camera shows.
struct FitCase {
    const char* name;
    Engine::Vec2 screen;
    float barBottom, barHeight;
    float size;
};

class MergeFit : public testing::TestWithParam<FitCase> {};

TEST_P(MergeFit, TakesTheLargerOfWhatTheWidthAndTheHeightBetweenTheBarsNeed) {
    // The expected sizes agree with two needs, of which the larger wins. For the width, 3.5 / 0.9
    // x 960 / 540 = 6.9136. For the height, 5 divided by the free share of the screen: bars of 200
    // and 150 leave 610 of 960, giving 7.8689. Bars of 900 and 100 leave less than nothing, so the
    // share is held at 0.01 and the size becomes 5 / 0.01 = 500.
    const auto& c = GetParam();
    EXPECT_NEAR(MergeCameraFit::FitSize({1, 1}, c.screen, c.barBottom, c.barHeight, 0.9f), c.size, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MergeFit,
    testing::Values(FitCase{"phone, no bars: the width decides", {540, 960}, 0, 0, 6.9136f},
                    FitCase{"phone with the strip and the bar: the height decides", {540, 960}, 200, 150, 7.8689f},
                    FitCase{"tall phone", {1080, 2400}, 300, 200, 8.6420f},
                    FitCase{"tablet", {1536, 2048}, 400, 300, 7.5965f},
                    FitCase{"bars over the whole screen count as 1% free", {540, 960}, 900, 100, 500}),
    CaseName<FitCase>);

// scaler false passes a null scaler, and the other scaler fields are then ignored: the first case
// sets a constant of 3 and still expects 1.
struct ScaleCase {
    const char* name;
    bool scaler;
    Engine::CanvasScaleMode mode;
    float constant, match;
    Engine::Vec2 screen;
    float factor;
};

class CanvasScale : public testing::TestWithParam<ScaleCase> {};

// Against the 1080 x 1920 reference, a 1080 x 2400 screen has a width ratio of 1 and a height
// ratio of 1.25. Matching half and half gives their geometric mean, the square root of 1.25 =
// 1.1180, and not the plain average of 1.125. The match value is held to 1 at most, so 2 gives the
// same as 1.
TEST_P(CanvasScale, FollowsTheScalersMode) {
    const auto& c = GetParam();
    Engine::CanvasScaler scaler;
    scaler.uiScaleMode = c.mode;
    scaler.scaleFactor = c.constant;
    scaler.matchWidthOrHeight = c.match;
    scaler.referenceResolution = {1080, 1920};
    EXPECT_NEAR(MergeCameraFit::CanvasScaleFactor(c.scaler ? &scaler : nullptr, c.screen), c.factor, 1e-4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CanvasScale,
    testing::Values(
        ScaleCase{"no scaler", false, Engine::CanvasScaleMode::ConstantPixelSize, 3, 0, {540, 960}, 1},
        ScaleCase{"constant pixel size", true, Engine::CanvasScaleMode::ConstantPixelSize, 2, 0, {540, 960}, 2},
        ScaleCase{"with the screen, half the reference",
                  true,
                  Engine::CanvasScaleMode::ScaleWithScreenSize,
                  1,
                  0,
                  {540, 960},
                  0.5f},
        ScaleCase{"width matched", true, Engine::CanvasScaleMode::ScaleWithScreenSize, 1, 0, {1080, 2400}, 1},
        ScaleCase{"height matched", true, Engine::CanvasScaleMode::ScaleWithScreenSize, 1, 1, {1080, 2400}, 1.25f},
        ScaleCase{"half and half", true, Engine::CanvasScaleMode::ScaleWithScreenSize, 1, 0.5f, {1080, 2400}, 1.1180f},
        ScaleCase{
            "match past 1 counts as 1", true, Engine::CanvasScaleMode::ScaleWithScreenSize, 1, 2, {1080, 2400}, 1.25f}),
    CaseName<ScaleCase>);

}  // namespace
