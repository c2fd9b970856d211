// The framework's notification manager: the channel, a notification shown while the game runs
// taken off and announced, the notification the app was opened from reported, and the permission.
#include <gtest/gtest.h>

#include "framework/core/DeviceNotifications.h"
#include "platform/base/Clock.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/LocalNotifications.h"
#include "platform/engine/Runtime.h"
#include "support/FakeLifecycle.h"
#include "support/LogCapture.h"
#include "support/RecordingAnalytics.h"
#include "support/TempFolder.h"

namespace {

using Pebblefen::Framework::Core::DeviceNotifications;
using Pebblefen::Framework::Core::NotificationPermission;

class DeviceNotificationsTest : public ::testing::Test {
protected:
    TestSupport::TempFolder folder;
    Engine::AppFiles files{folder.Path()};
    // Declared ahead of the runtime and the notification centre, which are both built on it;
    // members are constructed in the order of their declaration.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<Engine::LocalNotifications> centre =
        std::make_shared<Engine::LocalNotifications>(files, clock, runtime);
    std::shared_ptr<TestSupport::FakeLifecycle> lifecycle = std::make_shared<TestSupport::FakeLifecycle>();
    std::shared_ptr<TestSupport::RecordingAnalytics> analytics = std::make_shared<TestSupport::RecordingAnalytics>();
    TestSupport::LogCapture log;
    // Comes last because its constructor already uses the members above: it registers the channel
    // with the centre and writes a log line that the capture must be there to hear.
    std::unique_ptr<DeviceNotifications> manager = std::make_unique<DeviceNotifications>(lifecycle, analytics, centre);

    // Plays the application's start by calling every registered start handler. It walks over a
    // copy, so a handler may add or remove registrations without disturbing the loop.
    void Start() {
        auto copy = lifecycle->start;
        for (auto& entry : copy) entry.second();
    }
    // Builds the notification the app was supposedly opened from. The intent text is what the
    // tests vary; the id and the texts are arbitrary.
    Engine::ScheduledNotification Opened(std::string intent) {
        return {7, "channel_id", {"Title", "Text", clock.UtcNow(), std::move(intent)}};
    }
};

TEST_F(DeviceNotificationsTest, ItRegistersTheChannelWhenMade) {
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "OnApplication DeviceNotifications"));
    ASSERT_EQ(centre->Channels().size(), 1u);
    EXPECT_EQ(centre->Channels()[0].Id, "channel_id");
}

TEST_F(DeviceNotificationsTest, ANotificationShownWhileTheGameRunsIsTakenOffAndAnnounced) {
    int heard = 0;
    manager->AddOnMessageReceived([&](const auto&) { ++heard; });
    // Due in ten seconds, so the first frame must show nothing. After the clock has moved on by
    // ten, the next frame shows it and the manager hears of it.
    centre->SendNotification({"Soon", "Text", clock.UtcNow() + std::chrono::seconds(10)}, "channel_id", 42);
    runtime.RunFrame(0.02);
    EXPECT_EQ(heard, 0) << "not due yet";
    clock.Advance(10);
    runtime.RunFrame(0.02);
    EXPECT_EQ(heard, 1);
    // Three places are checked for one notification: it has left the schedule, it was shown once,
    // and the last cancel carries its id, 42, which is the manager taking it off again.
    EXPECT_TRUE(centre->Scheduled().empty());
    ASSERT_EQ(centre->Shown().size(), 1u);
    EXPECT_EQ(centre->Shown()[0].Id, 42);
    ASSERT_FALSE(centre->Cancels().empty());
    EXPECT_EQ(centre->Cancels().back().Id, 42);
}

TEST_F(DeviceNotificationsTest, OpenedFromANotificationWithIntentDataTheStartReportsIt) {
    // Must be set before Start, because the start handler is what asks the centre how the app was
    // opened.
    centre->SetOpenedFrom(Opened("EnergyFull"));
    Start();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "OnApplicationIntent False"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Opened intent with type: EnergyFull"));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "NotificationOpened");
    // The intent text is passed on unchanged as the one parameter of the event.
    EXPECT_EQ(analytics->events[0].parameters, (Pebblefen::Framework::Core::EventParameters{{"Type", "EnergyFull"}}));
}

TEST_F(DeviceNotificationsTest, PausingOrAStartNotFromANotificationOrWithoutIntentDataReportsNothing) {
    // This first start runs before any opening notification is set, so it has nothing to report.
    Start();
    centre->SetOpenedFrom(Opened("EnergyFull"));
    // Intent data is present here, yet going into the pause sends no event. The flag shows up in
    // the log line as True.
    lifecycle->Pause(true);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "OnApplicationIntent True"));
    // Coming back from the pause does look at the notification, as the log line with an empty type
    // shows, but without intent data no event follows.
    centre->SetOpenedFrom(Opened(""));
    lifecycle->Pause(false);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Opened intent with type: "));
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(DeviceNotificationsTest, ThePermissionCountsAsGivenAndAskingAnswersAtOnce) {
    EXPECT_EQ(manager->PermissionState(), NotificationPermission::Authorized);
    int complete = 0;
    // The id is kept because it is the only handle for taking the listener off again. After the
    // removal, a further prompt leaves the count at 1.
    const auto id = manager->AddOnPermissionRequestComplete([&] { ++complete; });
    manager->PromptForPermission();
    EXPECT_EQ(complete, 1);
    manager->RemoveOnPermissionRequestComplete(id);
    manager->PromptForPermission();
    EXPECT_EQ(complete, 1);
}

TEST_F(DeviceNotificationsTest, AfterItIsGoneNothingReachesIt) {
    // Destroying the manager must end its registrations; a handler left behind in the lifecycle or
    // the centre would be called on an object that is gone.
    manager.reset();
    EXPECT_TRUE(lifecycle->paused.empty());
    EXPECT_TRUE(lifecycle->start.empty());
    centre->SendNotification({"Due", "Text", clock.UtcNow()}, "channel_id", 1);
    runtime.RunFrame(0.02);
    // The centre goes on working by itself: the due notification is still shown, with no manager
    // to react to it.
    EXPECT_EQ(centre->Shown().size(), 1u);
}

}  // namespace
