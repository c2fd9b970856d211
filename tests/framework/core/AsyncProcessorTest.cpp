// The routine host: routines wait across frames and end with the host's scene object.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/core/AsyncProcessor.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

using Pebblefen::Framework::Core::AsyncProcessor;

namespace {

// The host is a component on a scene object, so destroying that object ends its routines. The
// steps vector shows how far a routine got.
class AsyncProcessorTest : public ::testing::Test {
protected:
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("Level");
    Engine::GameObject& object = scene.CreateObject(AsyncProcessor::kObjectName);
    AsyncProcessor& processor = object.AddComponent<AsyncProcessor>();
    std::vector<int> steps;

    // Records a step before each wait. It is a member coroutine and uses steps and runtime through
    // this, so it must not be resumed after the fixture is gone.
    Async::Task<void> Count(int frames) {
        for (int i = 1; i <= frames; ++i) {
            steps.push_back(i);
            co_await runtime.Scheduler().NextFrame();
        }
    }
};

TEST_F(AsyncProcessorTest, ARoutineRunsToItsFirstWaitAtOnceThenOnePerFrame) {
    auto handle = processor.StartCoroutine(Count(3));
    EXPECT_EQ(steps, (std::vector<int>{1}));
    runtime.RunFrame(0.02);
    runtime.RunFrame(0.02);
    // Three steps need three frames after the start: the first two record 2 and 3, and this one
    // resumes the last wait so the loop can end and the handle complete.
    runtime.RunFrame(0.02);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(handle.IsCompleted());
}

TEST_F(AsyncProcessorTest, RoutinesEndWhenTheHostsObjectIsDestroyed) {
    // Held the way its container holds it, past the object's end.
    auto held = std::dynamic_pointer_cast<AsyncProcessor>(processor.shared_from_this());
    auto handle = held->StartCoroutine(Count(10));
    runtime.RunFrame(0.02);
    // Steps 1 and 2 are already recorded. Ten were asked for, so the two frames after this would
    // add more if the routine were still alive.
    runtime.Destroy(object);
    runtime.RunFrame(0.02);
    runtime.RunFrame(0.02);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_TRUE(handle.IsCancelled());
    // The shared pointer keeps the component's memory valid after its object is destroyed, so this
    // tests a refusal and not a dangling access. Count(1) must not record a step either way.
    EXPECT_THROW(held->StartCoroutine(Count(1)), std::logic_error);
}

}  // namespace
