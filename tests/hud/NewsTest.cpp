// The news feed's unlock by its task and the "News" tab's day.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/records/TaskState.h"
#include "framework/core/DefaultServerSettings.h"
#include "framework/data/CoreSettings.h"
#include "hud/NewsActivator.h"
#include "hud/NewsNotification.h"
#include "platform/di/SignalBus.h"
#include "support/RecordStub.h"
#include "tasks/TaskMarker.h"

using namespace Pebblefen;

namespace {

// Checks that the news feed turns on once the configured task is done, and that the news tab's
// label names the right day. The fixture wires the activator to stub records, a settings object
// and one signal bus. Tests change the completed tasks first, then call the activator or fire the
// completion signal, and read the flag from the live record or its saved copy.
class UnlockSettings final : public Framework::Core::DefaultServerSettings {
public:
    std::string task = "Cafe-Zone01-05MagicalGarden-001BuildPath";
    std::string GetValueOrDefault(std::string_view key) override {
        // Only the unlock key gets the task's name; any other key gets an empty string.
        return key == Hud::NewsActivator::UnlockTaskKey ? task : std::string();
    }
};

class NewsActivatorTest : public ::testing::Test {
protected:
    NewsActivatorTest() { bus->DeclareSignal<Tasks::TaskMarker::TaskCompletedSignal>(); }

    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("test");
    std::shared_ptr<TestSupport::RecordStub<Data::TaskState>> tasks =
        std::make_shared<TestSupport::RecordStub<Data::TaskState>>();
    std::shared_ptr<TestSupport::RecordStub<Framework::Data::CoreSettings>> core =
        std::make_shared<TestSupport::RecordStub<Framework::Data::CoreSettings>>();
    std::shared_ptr<UnlockSettings> settings = std::make_shared<UnlockSettings>();
    // Declared last because members are built in declaration order and this one takes the four
    // above.
    Hud::NewsActivator activator{tasks, bus, settings, core};
};

TEST_F(NewsActivatorTest, UnlocksWhenItsTaskCompletesDuringPlay) {
    activator.Initialize();
    tasks->record.CompletedTasksHash.insert("Cafe-Zone01-01Arrival-001Clear");
    bus->Fire(Tasks::TaskMarker::TaskCompletedSignal{"Cafe-Zone01-01Arrival-001Clear"});
    EXPECT_FALSE(core->record.IsFeedEnabled) << "another task unlocks nothing";
    tasks->record.CompletedTasksHash.insert(settings->task);
    bus->Fire(Tasks::TaskMarker::TaskCompletedSignal{settings->task});
    EXPECT_TRUE(core->saved.IsFeedEnabled) << "unlocked and saved at once";
}

TEST_F(NewsActivatorTest, UnlocksAtStartWhenTheTaskIsAlreadyDoneAndStaysUnlocked) {
    tasks->record.CompletedTasksHash.insert(settings->task);
    activator.Initialize();
    EXPECT_TRUE(core->saved.IsFeedEnabled);
    tasks->record.CompletedTasksHash.clear();
    bus->Fire(Tasks::TaskMarker::TaskCompletedSignal{});
    EXPECT_TRUE(core->record.IsFeedEnabled) << "the unlock is for good";
}

TEST_F(NewsActivatorTest, NoUnlockTaskNamedUnlocksNothing) {
    settings->task.clear();
    tasks->record.CompletedTasksHash.insert("");
    // Called directly, without Initialize or a signal, so the return value itself can be checked.
    EXPECT_FALSE(activator.CheckForUnlock());
    EXPECT_FALSE(core->record.IsFeedEnabled);
}

TEST(NewsNotificationTest, TheTabShowsTheNewestDay) {
    using std::chrono::milliseconds;
    // The two instants are 09:00 and 11:40 UTC, far enough from midnight that an offset of a few
    // hours would not change the day.
    EXPECT_EQ(Hud::NewsNotification::TabLabel(Framework::Data::SaveTime(milliseconds(1'799'571'600'000))), "Jan 10");
    EXPECT_EQ(Hud::NewsNotification::TabLabel(Framework::Data::SaveTime(milliseconds(1'798'458'000'000))), "Dec 28");
}

}  // namespace
