// An object shown once its task is completed: hidden at the start while the task is open, shown
// at that task's completion (heard while hidden), and deaf once destroyed.
#include <gtest/gtest.h>

#include <map>

#include "data/records/TaskState.h"
#include "orders/ITaskCompletions.h"
#include "orders/cards/ActivateOnTaskCompletion.h"
#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "support/RecordStub.h"

namespace {

using namespace Pebblefen;

// Stands in for the completion events: AddOnCompleted keeps the handlers in a map the test can
// count, and Complete calls them by hand. The recorded-completion pair does nothing and hands out
// id 0, while real ids start at 1.
class Completions final : public Orders::ITaskCompletions {
public:
    ListenerId AddOnCompletionRecorded(Handler) override { return 0; }
    void RemoveOnCompletionRecorded(ListenerId) override {}
    ListenerId AddOnCompleted(Handler handler) override {
        handlers[++next] = std::move(handler);
        return next;
    }
    void RemoveOnCompleted(ListenerId id) override { handlers.erase(id); }
    void Complete(const std::string& id) {
        // The loop runs over a copy because a handler may remove itself through RemoveOnCompleted,
        // and erasing from the map being walked would invalidate the iterator.
        auto copy = handlers;
        for (auto& [key, handler] : copy) handler(id);
    }
    std::map<ListenerId, Handler> handlers;
    ListenerId next = 0;
};

TEST(ActivateOnTaskCompletion, ShowsItsObjectOnlyOnceItsTaskIsCompleted) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto& scene = runtime.Scenes().CreateScene("Island1");
    auto tasks = std::make_shared<TestSupport::RecordStub<Data::TaskState>>();
    auto completions = std::make_shared<Completions>();
    auto& sign = scene.CreateObject("Sign");
    auto& show = sign.AddComponent<Orders::ActivateOnTaskCompletion>();
    show.ActivationTaskName = "ClearDoor";
    show.Construct(tasks, Di::Optional<Orders::ITaskCompletions>(completions));
    runtime.RunFrame(0.1);
    EXPECT_FALSE(sign.ActiveSelf()) << "the task is open";
    // The record is written before the event is raised, here and for ClearDoor, so the record and
    // the event's id agree whichever the component reads.
    tasks->record.CompletedTasksHash.insert("SweepFloor");
    completions->Complete("SweepFloor");
    EXPECT_FALSE(sign.ActiveSelf()) << "another task";
    tasks->record.CompletedTasksHash.insert("ClearDoor");
    // The sign is inactive at this point, so it can only show again if its handler stayed
    // registered while it was hidden.
    completions->Complete("ClearDoor");
    EXPECT_TRUE(sign.ActiveSelf());
    runtime.Destroy(sign);
    // One more frame runs before the handlers are counted, so teardown left to the frame is
    // included.
    runtime.RunFrame(0.1);
    EXPECT_TRUE(completions->handlers.empty());
}

}  // namespace
