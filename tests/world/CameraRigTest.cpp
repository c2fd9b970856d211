// The island's free camera rig over real pointer input: a drag pans with the finger and glides
// on after the release, never onto a cell outside the boundary; a drag on the HUD or while the
// card strip scrolls does not start; a pinch zooms within the limits; the board and reward
// popups hold the capture zoom and give the zoom back; the lock stops all of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/MergeArea.h"
#include "orders/cards/TaskCardView.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VirtualCamera.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/MultiRewardView.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "world/camera/CameraBoundaryTilemap.h"
#include "world/camera/CameraControl.h"
#include "world/camera/InputHelper.h"

using Pebblefen::World::CameraControl;
using Pebblefen::World::InputHelper;

namespace {

// A HUD band over the lowest fifth of a 540 x 960 screen; the boundary holds the cells x -3..2,
// y -3..2 (world x and y in [-3, 3)).
const char* kScene = R"(
scene: GameStart
objects:
  - name: EventSystem
    components: [{type: EventSystem}]
  - name: Canvas
    components: [{type: Canvas}]
    children:
      - name: Hud
        rect: {anchorMin: [0, 0], anchorMax: [1, 0.2], pivot: [0.5, 0], size: [0, 0], pos: [0, 0]}
        components: [{type: Image}]
  - name: FreeCamera
    components:
      - {type: VirtualCamera, orthographicSize: 6.5}
      - {type: CameraControl, MinZoom: 4, MaxZoom: 10, ScrollSpeed: 1, ZoomSpeed: 0.01, MomentumDecay: 1,
         MomentumStrength: 0.1, MomentumCap: 1}
  - name: Boundary
    components: [{type: TileGrid}, {type: CameraBoundaryTilemap, Areas: [[-3, -3, 2, 2]]}]
  - name: StripScroll
    components: [{type: ScrollRect}]
  - name: Strip
    active: false
)";

// At this step one pixel of finger travel pans 0.02 world units with the scene's ScrollSpeed of 1
// and size of 6.5, and 50 frames make one second. The expected positions and the frame counts of
// the tween tests both rest on it, so changing it means working them out again.
constexpr double kFrame = 0.02;

// A case's name as a test name: its words joined by underscores.
template <class T>
std::string CaseName(const testing::TestParamInfo<T>& param) {
    // GoogleTest accepts only letters, digits and underscores in a generated name and wants each
    // name unique within its suite, so two cases must differ in more than punctuation.
    std::string n = param.param.name;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

// Every test gets its own runtime, UI and container, so no zoom, momentum or open capture carries
// over from one test to the next.
class CameraRigTest : public testing::Test {
protected:
    // The order counts: the scene has to be loaded before Obj can find anything in it, and the
    // bindings and signals have to be in place before the container starts.
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        // The cases depend on this size: the HUD's top anchor of 0.2 puts its upper edge at 960 x
        // 0.8 = 768 pixels from the top.
        ui.SetScreenSize({540, 960});
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "GameStart.yaml"), "GameStart",
                                                    Engine::LoadSceneMode::Additive);
        // The card view is added in code and pointed at the StripScroll object by hand, so a test
        // can scroll the strip without any real cards.
        auto& strip = Obj("Strip").AddComponent<Pebblefen::Orders::TaskCardView>();
        strip.Scroll = Engine::Ref<Engine::ScrollRect>(Obj("StripScroll").GetComponentShared<Engine::ScrollRect>());
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        container.Bind<Engine::UiSystem>().FromInstance(TestSupport::Lend(ui));
        container.Bind<Engine::Runtime>().FromInstance(TestSupport::Lend(runtime));
        container.Bind<Engine::Tweener>().FromInstance(TestSupport::Lend(tweener));
        container.Bind<InputHelper>().AsSingle();
        container.Bind<CameraControl>().FromComponentInScene().AsSingle();
        container.Bind<Pebblefen::Orders::TaskCardView>().FromInstance(
            Obj("Strip").GetComponentShared<Pebblefen::Orders::TaskCardView>());
        // These four signals are the ones Fire sends to open and close the zoom captures.
        container.DeclareSignal<Pebblefen::Board::MergeArea::ShowInventorySignal>();
        container.DeclareSignal<Pebblefen::Board::MergeArea::HideSignal>();
        container.DeclareSignal<Pebblefen::Rewards::MultiRewardView::StartedSignal>();
        container.DeclareSignal<Pebblefen::Rewards::MultiRewardView::FinishedSignal>();
        container.Start();
        Frame();  // the boundary starts
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // The result is dereferenced unchecked, so the path must name an object that still exists;
    // after a Destroy, look it up no more.
    Engine::GameObject& Obj(const char* path) { return *runtime.Scenes().FindByPath(path); }
    CameraControl& Rig() { return *Obj("FreeCamera").GetComponent<CameraControl>(); }
    Engine::Vec2 At() { return Engine::WorldPositionOf(Obj("FreeCamera")); }
    // With n = 0 no frame runs, which the pan cases without extra glide frames rely on.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.RunFrame(kFrame);
    }
    // One finger down, moved by `step` each frame for `frames` frames, then lifted.
    void Drag(Engine::Vec2 from, Engine::Vec2 step, int frames) {
        // The press gets a frame of its own, so the first move is measured from a finger that is
        // already down. A drag of 5 moves therefore takes 7 frames: press, moves, release.
        ui.Input().Down(from, 1);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            // Each position is worked out from the start point, so from x 270 with step -10 the
            // finger visits 260, 250, 240, 230 and 220.
            ui.Input().Move(from + step * static_cast<float>(i), 1);
            Frame();
        }
        // The finger lifts where the last move left it, so the release adds no travel and any
        // further motion is glide.
        ui.Input().Up(from + step * static_cast<float>(frames), 1);
        Frame();
    }
    // Capital letters start a capture and small ones end it; any other letter sends nothing, which
    // is why the capture test handles Z itself.
    void Fire(char what) {
        auto& bus = container.Bus();
        if (what == 'B') bus.Fire(Pebblefen::Board::MergeArea::ShowInventorySignal{});
        if (what == 'b') bus.Fire(Pebblefen::Board::MergeArea::HideSignal{});
        if (what == 'R') bus.Fire(Pebblefen::Rewards::MultiRewardView::StartedSignal{});
        if (what == 'r') bus.Fire(Pebblefen::Rewards::MultiRewardView::FinishedSignal{});
    }

    // The declaration order is needed: the runtime takes the clock, and the UI and tweener take
    // the runtime. The container comes last and so is destroyed first, while the objects lent to
    // it still exist.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Engine::Tweener tweener{runtime};
    Di::Container container{"GameStart"};
};

// The glide frames come on top of the release frame that Drag already runs. Both corners of the
// end box are inclusive, and a limit of 2.999 stands for "still in cell 2", since x = 3 would lie
// in the next cell.
struct PanCase {
    const char* name;
    Engine::Vec2 from, step;  // screen pixels, y down
    int frames, glideFrames;
    Engine::Vec2 min, max;  // where the rig ends
};

class PanGlideBoundary : public CameraRigTest, public testing::WithParamInterface<PanCase> {};

// Five moves of -10 pixels shift the camera 5 x 10 x 0.02 = 1 unit to the right, and the range
// 0.99 to 1.2 leaves room for the glide of the release frame. Twenty moves of -60 would make 24
// units, so there only the boundary can explain an end below 3.
TEST_P(PanGlideBoundary, EndsWhereTheFingerAndTheBoundaryLeaveIt) {
    const auto& c = GetParam();
    Drag(c.from, c.step, c.frames);
    Frame(c.glideFrames);
    const Engine::Vec2 p = At();
    EXPECT_GE(p.x, c.min.x) << c.name;
    EXPECT_LE(p.x, c.max.x) << c.name;
    EXPECT_GE(p.y, c.min.y) << c.name;
    EXPECT_LE(p.y, c.max.y) << c.name;
}

// Each frame moves ScrollSpeed x dt x pixels x (size / 6.5) = 0.02 x pixels world units; the
// world follows the finger, so the camera goes the other way.
INSTANTIATE_TEST_SUITE_P(
    Drags, PanGlideBoundary,
    // The release frame already glides a little.
    testing::Values(
        PanCase{"left drag moves the view right", {270, 400}, {-10, 0}, 5, 0, {0.99f, -0.01f}, {1.2f, 0.01f}},
        PanCase{"upward drag moves the view down", {270, 400}, {0, -10}, 5, 0, {-0.01f, -1.2f}, {0.01f, -0.99f}},
        PanCase{"a long drag stops inside the boundary", {270, 400}, {-60, 0}, 20, 0, {2.0f, -0.01f}, {2.999f, 0.01f}},
        PanCase{"the glide carries on after the release", {270, 400}, {-10, 0}, 5, 60, {1.2f, -0.01f}, {2.999f, 0.01f}},
        PanCase{"the glide stops at the boundary", {270, 400}, {-40, -40}, 8, 200, {2.0f, -3.0f}, {2.999f, -2.0f}},
        PanCase{"a drag that starts on the HUD does not pan",
                {270, 900},
                {-10, 0},
                5,
                10,
                {-0.001f, -0.001f},
                {0.001f, 0.001f}}),
    CaseName<PanCase>);

// The momentum has to reach exactly zero within 200 frames, or 4 seconds, not just become small;
// the ten further frames then show that the rig really stands still.
TEST_F(CameraRigTest, TheGlideDecaysToRest) {
    Drag({270, 400}, {-10, 0}, 5);
    EXPECT_GT(Rig().Momentum(), 0);
    Frame(200);
    EXPECT_EQ(Rig().Momentum(), 0);
    const Engine::Vec2 rest = At();
    Frame(10);
    EXPECT_FLOAT_EQ(At().x, rest.x);
}

// The finger passes y 732, 744, 756, 768 and 780. Moving down the screen raises the camera, by at
// least 5 x 12 x 0.02 = 1.2 units if no move is lost; there is no upper limit because the release
// frame may add some glide.
TEST_F(CameraRigTest, AFingerThatStartedAPanKeepsPanningOverTheHud) {
    Drag({270, 720}, {0, 12}, 5);  // the last two moves over the HUD (from y 768)
    EXPECT_GE(At().y, 5 * 0.02f * 12 - 1e-3) << "every move counts, including those over the HUD";
}

TEST_F(CameraRigTest, ADragWhileTheCardStripScrollsDoesNotPan) {
    auto& scroll = *Obj("StripScroll").GetComponent<Engine::ScrollRect>();
    ui.Input().Down({270, 400}, 1);
    Engine::PointerEventData drag;
    drag.delta = {30, 0};
    // The strip is driven directly, not through the pointer, and before the first frame, so it is
    // already scrolling when the rig sees the press.
    scroll.OnDrag(drag);
    Frame();
    for (int i = 1; i <= 5; ++i) {
        // The scroll is renewed before each pointer move, so the strip is dragged in every frame
        // in which the finger moves.
        scroll.OnDrag(drag);
        ui.Input().Move({270.0f - 10 * i, 400}, 1);
        Frame();
    }
    ui.Input().Up({220, 400}, 1);
    // The extra frames would reveal a glide left over from the refused drag.
    Frame(5);
    EXPECT_FLOAT_EQ(At().x, 0);
    EXPECT_FALSE(Rig().IsPanning());
}

// The 70 pixel move would pan 1.4 units if the rig were free. The touch flag has to follow the
// finger all the same: set after the press frame, cleared after the release frame.
TEST_F(CameraRigTest, TheLockStopsPanAndZoomButTouchesAreStillSeen) {
    Rig().IsLocked = true;
    ui.Input().Down({270, 400}, 1);
    Frame();
    EXPECT_TRUE(Rig().WasTouchedThisFrame);
    ui.Input().Move({200, 400}, 1);
    Frame();
    ui.Input().Up({200, 400}, 1);
    Frame();
    EXPECT_FALSE(Rig().WasTouchedThisFrame);
    EXPECT_FLOAT_EQ(At().x, 0);
}

// A missing boundary means no movement at all, not unlimited movement. The frame after Destroy
// lets the removal take effect before the reference is checked.
TEST_F(CameraRigTest, WithoutABoundaryTheRigCannotPan) {
    runtime.Destroy(Obj("Boundary"));
    Frame();
    EXPECT_FALSE(Rig().BoundaryTilemap);
    Drag({270, 400}, {-10, 0}, 5);
    Frame(30);
    EXPECT_FLOAT_EQ(At().x, 0);
}

// The spread is the change in distance between the first two fingers, and at ZoomSpeed 0.01 the
// new size is 9 - spread x 0.01, held between 4 and 10. So 100 gives 8, -50 gives 9.5, 1000 would
// give -1 and stops at 4, and -280 would give 11.8 and stops at 10.
struct PinchCase {
    const char* name;
    int fingers;
    float spread;  // pixels the fingers move apart (negative: together)
    float zoom;    // the size after it
};

class Pinch : public CameraRigTest, public testing::WithParamInterface<PinchCase> {};

TEST_P(Pinch, ChangesTheSizeWithinTheLimits) {
    const auto& c = GetParam();
    // Starting from 9 leaves room both ways, so a change in either direction shows before a limit
    // is reached.
    Rig().SetZoom(9);
    // The fingers land 300 pixels apart with ids from 1, and the frame after this loop records
    // that distance before anything moves.
    for (int f = 0; f < c.fingers; ++f) ui.Input().Down({100.0f + 300 * f, 400}, f + 1);
    Frame();
    // The first two fingers each take half of the spread in opposite directions and a third stays
    // put. All of them move before the next frame, so the rig sees one single change.
    for (int f = 0; f < c.fingers; ++f)
        ui.Input().Move({100.0f + 300 * f + (f == 0 ? -c.spread / 2 : f == 1 ? c.spread / 2 : 0), 400}, f + 1);
    Frame();
    EXPECT_NEAR(Rig().CurrentZoom(), c.zoom, 1e-4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Fingers, Pinch,
                         testing::Values(PinchCase{"spreading zooms in", 2, 100, 8},
                                         PinchCase{"closing zooms out", 2, -50, 9.5f},
                                         PinchCase{"far apart stops at the smallest size", 2, 1000, 4},
                                         PinchCase{"close together stops at the largest size", 2, -280, 10},
                                         PinchCase{"three fingers do not zoom", 3, 100, 9},
                                         PinchCase{"one finger does not zoom", 1, 100, 9}),
                         CaseName<PinchCase>);

// There must be one expected zoom for each letter in events, as the size is noted after every one.
struct CaptureCase {
    const char* name;  // B board opens, b board closes, R popup starts, r popup ends, Z zoom set to 9
    const char* events;
    std::vector<float> zooms;
};

class ZoomCapture : public CameraRigTest, public testing::WithParamInterface<CaptureCase> {};

// The starting zoom of 8 differs from the capture zoom of 6.5, so holding and giving back can be
// told apart.
TEST_P(ZoomCapture, HoldsTheCaptureZoomAndGivesBackTheOneBefore) {
    const auto& c = GetParam();
    Rig().SetZoom(8);
    std::vector<float> zooms;
    for (const char* e = c.events; *e; ++e) {
        if (*e == 'Z')
            Rig().SetZoom(9);
        else
            Fire(*e);
        // The size is read with no frame in between, so a capture has to act at once and not
        // through a tween.
        zooms.push_back(Rig().CurrentZoom());
    }
    EXPECT_EQ(zooms, c.zooms) << c.events;
}

// Overlapping captures give the zoom back only when the last one ends, in whichever order they
// close: BRbr stays at 6.5 until the final r. In bZBb the first b changes nothing, Z sets 9, and
// the closing b returns to 9, the zoom at the time of the capture, not to the initial 8.
INSTANTIATE_TEST_SUITE_P(
    Signals, ZoomCapture,
    testing::Values(CaptureCase{"board", "Bb", {6.5f, 8}}, CaptureCase{"reward popup", "Rr", {6.5f, 8}},
                    CaptureCase{"popup over the board", "BRrb", {6.5f, 6.5f, 6.5f, 8}},
                    CaptureCase{"board closed under the popup", "BRbr", {6.5f, 6.5f, 6.5f, 8}},
                    // The board's button toggles: a second show while it is open is no second capture.
                    CaptureCase{"board button twice", "BBb", {6.5f, 6.5f, 8}},
                    CaptureCase{"zoom changed while closed", "bZBb", {8, 9, 6.5f, 9}},
                    CaptureCase{"an end without a start", "r", {8}}),
    CaseName<CaptureCase>);

// The target x of 20 lies far outside the boundary. The move takes 0.5 s, or 25 frames: after 10
// it is under way with no callback, and after 30 it has arrived and called back exactly once. A
// null callback is allowed too.
TEST_F(CameraRigTest, MoveToEasesThereWhateverTheLockAndTheBoundaryAndThenCallsBack) {
    Rig().IsLocked = true;
    int done = 0;
    Rig().MoveTo(
        {20, -4}, 0.5f, [&] { ++done; }, "Test");
    Frame(10);
    EXPECT_EQ(done, 0);
    EXPECT_GT(At().x, 0);
    Frame(20);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(At().x, 20);
    EXPECT_FLOAT_EQ(At().y, -4);
    Rig().MoveTo({0, 0}, 0.1f, nullptr, "NoCallback");
    Frame(10);
    EXPECT_FLOAT_EQ(At().x, 0);
}

// The tween needs 50 frames, so after 25 the size lies strictly between 6.5 and 9.5, and after 55
// it has arrived.
TEST_F(CameraRigTest, ZoomToTweensTheSizeOverASecond) {
    Rig().ZoomTo(9.5f);
    Frame(25);
    EXPECT_GT(Rig().CurrentZoom(), 6.5f);
    EXPECT_LT(Rig().CurrentZoom(), 9.5f);
    Frame(30);
    EXPECT_FLOAT_EQ(Rig().CurrentZoom(), 9.5f);
}

}  // namespace
