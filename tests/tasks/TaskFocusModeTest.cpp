// The task focus: a focus glides the camera 2.2 units below the target in 0.25 s ("TaskFocus");
// a new focus replaces the old; a clear for another target changes nothing; a clear of anything
// ends it; a focused scene object that goes ends it too; a target that throws is logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "support/LogCapture.h"
#include "tasks/IFocusTarget.h"
#include "tasks/ITaskCamera.h"
#include "tasks/TaskFocusMode.h"
#include "tasks/world/MiniMapFinderArrow.h"

namespace {

using Pebblefen::Tasks::IFocusTarget;
using Pebblefen::Tasks::TaskFocusMode;

// Drives the task focus mode by signal and by direct calls, and watches two results: the moves
// collected by a recording camera and the marker the mode reports as active. FocusWorld wires bus,
// camera and mode together for each test. Spot is a plain target that can be made to fail, while
// Walker and FarWalker are scene components, for the cases where a target is destroyed or lies off
// screen. The last test adds the mini-map arrow, which shares the same bus and focus mode.
struct Move {
    Engine::Vec2 to;
    float seconds;
    std::string reason;
};

// Only glides are recorded. ForcePosition and ZoomTo do nothing, so a jump in place of a glide
// would show up as a missing move.
class RecordingCamera final : public Pebblefen::Tasks::ITaskCamera {
public:
    std::vector<Move> moves;
    Engine::Vec2 CurrentPos() override { return {}; }
    void ForcePosition(Engine::Vec2) override {}
    void MoveTo(Engine::Vec2 position, float seconds, std::string_view reason) override {
        // The reason arrives as a view, so it is copied into a string that stays valid after the
        // call.
        moves.push_back({position, seconds, std::string(reason)});
    }
    void ZoomTo(float) override {}
};

class Spot final : public IFocusTarget {
public:
    Spot(std::string name, Engine::Vec2 at) : name_(std::move(name)), at_(at) {}
    Engine::Vec2 FocusPosition() const override {
        if (broken) throw std::runtime_error("no position");
        return at_;
    }
    const std::string& Identifier() const override { return name_; }
    // When set, FocusPosition throws while Identifier still answers, so the failure can be
    // reported by name.
    bool broken = false;

private:
    std::string name_;
    Engine::Vec2 at_;
};

// A focus target that is a scene object.
class Walker final : public Engine::Component, public IFocusTarget {
public:
    Engine::Vec2 FocusPosition() const override { return {1, 1}; }
    const std::string& Identifier() const override { return name_; }

private:
    std::string name_ = "Walker";
};

// A scene object far to the right of the screen.
class FarWalker final : public Engine::Component, public IFocusTarget {
public:
    Engine::Vec2 FocusPosition() const override { return {30, 0}; }
    const std::string& Identifier() const override { return name_; }

private:
    std::string name_ = "FarWalker";
};

struct FocusWorld {
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("GameStart");
    std::shared_ptr<RecordingCamera> camera = std::make_shared<RecordingCamera>();
    // Declared after the bus and camera it uses. The tests keep their own handle on the camera to
    // read its moves.
    TaskFocusMode focus{
        bus, Di::Optional<Pebblefen::Tasks::ITaskCamera>(std::shared_ptr<Pebblefen::Tasks::ITaskCamera>(camera))};
    // The signal is declared before the mode is initialized, so it exists on the bus before the
    // mode or a test uses it.
    FocusWorld() {
        bus->DeclareSignal<TaskFocusMode::FocusTaskSignal>();
        focus.Initialize();
    }
    // The destructor body runs before the members are destroyed, so the mode is disposed while its
    // bus and camera still exist.
    ~FocusWorld() { focus.Dispose(); }
    // With on set to false, the target names the focus to end; clearAny ends whatever is focused
    // and needs no target.
    void Fire(bool on, IFocusTarget* target, bool clearAny = false) {
        bus->Fire(TaskFocusMode::FocusTaskSignal{.Focus = on, .ClearAny = clearAny, .ActiveTask = target});
    }
};

TEST(TaskFocusMode, GlidesTheCameraBelowTheTargetAndKeepsIt) {
    FocusWorld w;
    Spot door("Door", {3, 5});
    w.Fire(true, &door);
    ASSERT_EQ(w.camera->moves.size(), 1u);
    EXPECT_FLOAT_EQ(w.camera->moves[0].to.x, 3);
    // The door is at y 5, so the camera goes to 2.8 and the target appears above the middle of the
    // view.
    EXPECT_FLOAT_EQ(w.camera->moves[0].to.y, 5 - 2.2f);
    EXPECT_FLOAT_EQ(w.camera->moves[0].seconds, 0.25f);
    EXPECT_EQ(w.camera->moves[0].reason, "TaskFocus");
    EXPECT_EQ(w.focus.ActiveMarker(), &door);
    EXPECT_TRUE(w.focus.IsActive());
}

TEST(TaskFocusMode, ANewFocusReplacesTheOldAndAClearForTheOldChangesNothing) {
    FocusWorld w;
    Spot door("Door", {0, 0}), shed("Shed", {-8, 4});
    w.Fire(true, &door);
    // No clear comes in between: the second focus takes over directly and makes a move of its own.
    w.Fire(true, &shed);
    ASSERT_EQ(w.camera->moves.size(), 2u);
    EXPECT_FLOAT_EQ(w.camera->moves[1].to.x, -8);
    EXPECT_EQ(w.focus.ActiveMarker(), &shed);
    // A late clear from the door must not end the focus the shed has taken meanwhile, so the mode
    // compares the target first.
    w.Fire(false, &door);
    EXPECT_EQ(w.focus.ActiveMarker(), &shed);
    w.Fire(false, nullptr);
    EXPECT_EQ(w.focus.ActiveMarker(), &shed) << "a clear without a target and without ClearAny";
    w.Fire(false, &shed);
    EXPECT_FALSE(w.focus.IsActive());
    w.Fire(true, &door);
    w.Fire(false, nullptr, true);
    EXPECT_FALSE(w.focus.IsActive());
    // The three moves are the three focuses; the four clears added none.
    EXPECT_EQ(w.camera->moves.size(), 3u) << "clears move nothing";
}

TEST(TaskFocusMode, TheDirectCallsClearOnlyTheirTarget) {
    FocusWorld w;
    Spot door("Door", {0, 0}), shed("Shed", {1, 1});
    w.focus.SetFocus(door, true);
    // The shed is not focused, so this leaves the door active.
    w.focus.ClearFocus(&shed);
    EXPECT_EQ(w.focus.ActiveMarker(), &door);
    w.focus.ClearFocus(&door);
    EXPECT_EQ(w.focus.ActiveMarker(), nullptr);
    w.focus.SetFocus(shed, false);
    // Needs no target, so it ends the shed's focus without naming it.
    w.focus.ClearAnyFocus();
    EXPECT_EQ(w.focus.ActiveMarker(), nullptr);
}

TEST(TaskFocusMode, AFocusedSceneObjectThatGoesEndsTheFocus) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto& scene = runtime.Scenes().CreateScene("Island1");
    auto& object = scene.CreateObject("Walker");
    auto& walker = object.AddComponent<Walker>();
    // Declared after the runtime, so the focus mode is disposed while the scene and runtime still
    // exist.
    FocusWorld w;
    w.Fire(true, &walker);
    EXPECT_EQ(w.focus.ActiveMarker(), &walker);
    // No clear is fired after this. The empty marker a frame later shows that the mode itself lets
    // go of an object that is gone, instead of keeping a dangling pointer.
    runtime.Destroy(object);
    runtime.RunFrame(0.02);
    EXPECT_EQ(w.focus.ActiveMarker(), nullptr);
}

TEST(TaskFocusMode, AFailureWhileFocusingIsLoggedWithTheTargetAndGoesNoFurther) {
    TestSupport::LogCapture log;
    FocusWorld w;
    Spot broken("Broken", {0, 0});
    broken.broken = true;
    // The exception from FocusPosition is caught before it reaches the code that fired the signal.
    EXPECT_NO_THROW(w.Fire(true, &broken));
    // The position is needed before the camera can move, so a failing target leaves neither a move
    // nor an active marker.
    EXPECT_TRUE(w.camera->moves.empty());
    EXPECT_FALSE(w.focus.IsActive());
    const auto messages = log.Messages(Engine::LogLevel::Error);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Exception focusing on Broken"), messages.end());
}

// The mini-map arrow: the focus mode switches it off as it takes it, so it stays parked even with
// its target off screen; switched on by the scene it points there; its close button ends the
// focus on its own target only, and a tap on it does nothing.
TEST(TaskFocusMode, TheMiniMapArrowStaysParkedUntilSwitchedOnAndItsCloseEndsItsTargetsFocus) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto& scene = runtime.Scenes().CreateScene("Island1");
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.orthographicSize = 10;
    // The view is 540 / 960 = 0.5625 times as wide as it is high, so with a size of 10 the target
    // at x 30 is well outside it.
    camera.SetPixelSize({540, 960});
    auto& walker = scene.CreateObject("Walker").AddComponent<FarWalker>();
    FocusWorld w;
    auto& arrowObject = scene.CreateObject("MiniMap");
    auto& sprite = scene.CreateObject("Sprite");
    // The sprite is an object of its own, so it can be hidden without switching off the object
    // that carries the arrow.
    sprite.SetParent(&arrowObject);
    auto& close = scene.CreateObject("Close").AddComponent<Engine::Button>();
    auto& arrow = arrowObject.AddComponent<Pebblefen::Tasks::MiniMapFinderArrow>();
    // The focus mode belongs to FocusWorld, so the shared pointer gets a deleter that does
    // nothing; a normal one would delete a member.
    arrow.Construct(w.bus, std::shared_ptr<TaskFocusMode>(&w.focus, [](TaskFocusMode*) {}), {});
    arrow.ArrowSprite = sprite.SelfRef();
    arrow.CloseButton = close.SelfRef<Engine::Button>();
    // Switched on before the first frame, so that finding it off afterwards can only come from the
    // focus mode taking it.
    arrow.SetIsActive(true);
    arrow.SetTarget(&walker);
    runtime.RunFrame(0.02);
    EXPECT_EQ(w.focus.MiniMap(), &arrow);
    EXPECT_FALSE(arrow.IsActive()) << "the focus mode switches it off";
    EXPECT_TRUE(arrow.IsParked());
    EXPECT_FALSE(sprite.ActiveSelf());

    // The target is still set from before, so switching the arrow on is enough for the next frame
    // to unpark it and show the sprite.
    arrow.SetIsActive(true);
    runtime.RunFrame(0.02);
    EXPECT_FALSE(arrow.IsParked());
    EXPECT_TRUE(sprite.ActiveSelf());

    Spot other("Other", {0, 0});
    w.Fire(true, &other);
    // The tap comes while another target is focused; the check below shows that neither it nor the
    // close changed that focus.
    arrow.Click();
    close.onClick.Invoke();
    EXPECT_EQ(w.focus.ActiveMarker(), &other) << "a close for its target leaves another's focus";
    // Now the arrow's own target is focused, so the same close button ends the focus.
    w.Fire(true, &walker);
    close.onClick.Invoke();
    EXPECT_FALSE(w.focus.IsActive());
}

}  // namespace
