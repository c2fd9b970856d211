// The lifecycle component: which engine callback raises which event, the audio pause that comes
// first, the order of handlers, and what a throwing handler does to the others.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/ApplicationLifecycle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceTestSupport.h"

using Pebblefen::Framework::Core::ApplicationLifecycle;

namespace {

// A runtime with one scene and the component under test, driven by raising engine callbacks on the
// application object. Declaration order matters: the runtime takes the clock, and the scene and
// lifecycle references point into the runtime.
class ApplicationLifecycleTest : public ::testing::Test {
protected:
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    ServiceTest::LogCapture log;
    Engine::Scene& scene = runtime.Scenes().CreateScene("Level");
    ApplicationLifecycle& lifecycle =
        scene.CreateObject(ApplicationLifecycle::kObjectName).AddComponent<ApplicationLifecycle>();
    std::vector<std::string> calls;

    // Runs the component's first frame, so its start is already over when a test body begins and
    // cannot mix with the events it raises.
    void SetUp() override { runtime.RunFrame(0.02); }
};

// Uses a runtime of its own, because the fixture's component has already had its first frame and a
// handler added there would come too late.
TEST_F(ApplicationLifecycleTest, DidStartIsRaisedOnTheComponentsFirstFrameOnly) {
    Engine::ManualClock otherClock;
    Engine::Runtime other{otherClock};
    auto& fresh = other.Scenes().CreateScene("Level").CreateObject("Lifecycle").AddComponent<ApplicationLifecycle>();
    int started = 0;
    fresh.AddOnApplicationDidStart([&] { ++started; });
    EXPECT_EQ(started, 0);
    other.RunFrame(0.02);
    // The second frame is what proves "only": the count has to stay at 1.
    other.RunFrame(0.02);
    EXPECT_EQ(started, 1);
}

// The first handler reads the audio state while it runs. "paused muted" and "resumed audible"
// therefore show that the flag changes before handlers in both directions, not just by the end of
// the raise.
TEST_F(ApplicationLifecycleTest, PauseSetsTheAudioPauseBeforeHandlersRunInSubscriptionOrder) {
    auto& app = runtime.Application();
    lifecycle.AddOnApplicationPaused([&](bool paused) {
        calls.push_back(std::string("first ") + (paused ? "paused" : "resumed") +
                        (app.AudioPaused() ? " muted" : " audible"));
    });
    lifecycle.AddOnApplicationPaused([&](bool) { calls.push_back("second"); });

    app.RaisePause(true);
    app.RaisePause(false);

    EXPECT_EQ(calls, (std::vector<std::string>{"first paused muted", "second", "first resumed audible", "second"}));
}

TEST_F(ApplicationLifecycleTest, QuitPausesAudioThenRaisesDidQuit) {
    auto& app = runtime.Application();
    // Sampled inside the handler, since checking after RaiseQuit could not tell which came first.
    lifecycle.AddOnApplicationDidQuit([&] { calls.push_back(app.AudioPaused() ? "quit muted" : "quit audible"); });
    app.RaiseQuit();
    EXPECT_EQ(calls, (std::vector<std::string>{"quit muted"}));
}

TEST_F(ApplicationLifecycleTest, FocusIsPassedOnWithoutTouchingAudio) {
    auto& app = runtime.Application();
    lifecycle.AddOnApplicationDidFocus([&](bool focused) { calls.push_back(focused ? "gained" : "lost"); });
    app.RaiseFocus(false);
    app.RaiseFocus(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"lost", "gained"}));
    // A lost focus came before the gain, and neither may leave audio paused: only pause and quit
    // do that.
    EXPECT_FALSE(app.AudioPaused());
}

// The throwing handler sits between two others, so both sides are covered: "save A" ran before it
// and "save B" after it. The exception must not escape RaisePause, and it leaves exactly one log
// entry of level Exception.
TEST_F(ApplicationLifecycleTest, AThrowingHandlerIsLoggedAndTheHandlersAfterItStillRun) {
    lifecycle.AddOnApplicationPaused([&](bool) { calls.push_back("save A"); });
    lifecycle.AddOnApplicationPaused([&](bool) { throw std::runtime_error("disk full"); });
    lifecycle.AddOnApplicationPaused([&](bool) { calls.push_back("save B"); });

    runtime.Application().RaisePause(true);

    EXPECT_EQ(calls, (std::vector<std::string>{"save A", "save B"}));
    ASSERT_EQ(log.Count(Engine::LogLevel::Exception), 1);
}

TEST_F(ApplicationLifecycleTest, RemovedHandlersAreNotCalledAndIdsAreNeverZero) {
    const auto first = lifecycle.AddOnApplicationPaused([&](bool) { calls.push_back("first"); });
    const auto second = lifecycle.AddOnApplicationPaused([&](bool) { calls.push_back("second"); });
    // A caller can therefore use 0 to mean "not subscribed".
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);

    lifecycle.RemoveOnApplicationPaused(first);
    lifecycle.RemoveOnApplicationPaused(first);  // twice: nothing
    // Removing an unknown id must leave the remaining handler in place, which the raise below
    // confirms.
    lifecycle.RemoveOnApplicationPaused(9999);   // never given: nothing
    runtime.Application().RaisePause(true);

    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(ApplicationLifecycleTest, AHandlerMayRemoveItselfWhileItRuns) {
    // Declared before the handler because the lambda captures it by reference: the id is known
    // only once the add returns, and the handler reads it later, during the raise.
    std::uint64_t self = 0;
    self = lifecycle.AddOnApplicationPaused([&](bool) {
        calls.push_back("once");
        // Removal in the middle of a raise must neither skip the handler after it nor upset the
        // loop. The first raise gives "once" and "always", the second only "always".
        lifecycle.RemoveOnApplicationPaused(self);
    });
    lifecycle.AddOnApplicationPaused([&](bool) { calls.push_back("always"); });

    runtime.Application().RaisePause(true);
    runtime.Application().RaisePause(false);

    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always", "always"}));
}

TEST_F(ApplicationLifecycleTest, HandlersAddedDuringARaiseWaitForTheNextOne) {
    lifecycle.AddOnApplicationPaused([&](bool) {
        calls.push_back("outer");
        // The size is 1 only during the first raise, so a single inner handler is added. Without
        // the test, each raise would add one more.
        if (calls.size() == 1) lifecycle.AddOnApplicationPaused([&](bool) { calls.push_back("inner"); });
    });
    runtime.Application().RaisePause(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    runtime.Application().RaisePause(false);
    // The second raise calls both in subscription order: the outer one adds its second entry, then
    // the inner one, added during the first raise, runs for the first time.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "inner"}));
}

}  // namespace
