// The notification centre's file: the channel, the schedules and the cancels, kept over a
// restart; a damaged file kept aside; and the permission request's frames.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServiceTestSupport.h"
#include "platform/base/Clock.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/LocalNotifications.h"
#include "platform/engine/Runtime.h"

namespace {

using Engine::LocalNotifications;
using Engine::NotificationPermissionStatus;

// Runs the notification centre over a temporary folder, a manual clock and a runtime whose frames
// the tests run by hand. Centre registers the one channel that sends need, and the outcome is then
// read from the live object, from the JSON file, or from a second centre opened on the same files.
// Nothing comes due by waiting: the clock has to be advanced and a frame run after it. The
// permission cases reuse the fixture and count frames instead of time.
class LocalNotificationsTest : public ::testing::Test {
protected:
    ServiceTest::TempFolder folder;
    // Declaration order matters: files is built from the folder's path and runtime from the clock,
    // so each has to follow what it uses.
    Engine::AppFiles files{folder.Path()};
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};

    // Held by pointer so that a test can drop the centre and open another on the same file. The
    // channel is registered here because sending on an unknown one throws.
    std::unique_ptr<LocalNotifications> Centre(LocalNotifications::Options options = {}) {
        auto centre = std::make_unique<LocalNotifications>(files, clock, runtime, options);
        centre->RegisterChannel({.Id = "channel_id", .Name = "Default Channel", .Description = "Generic"});
        return centre;
    }
    // Reads the disk anew on each call, so it shows what the centre has written so far; parse
    // throws if the text is not JSON.
    nlohmann::json File() const {
        return nlohmann::json::parse(ServiceTest::ReadText(files.Resolve(LocalNotifications::FileName)));
    }
    // The fire time counts from the clock's present time, so a call made after Advance gives a
    // later one. The body holds a line break to show that it survives the JSON text.
    Engine::LocalNotification At(const std::string& title, int hours) const {
        return {title, "line\nbody", clock.UtcNow() + std::chrono::hours(hours)};
    }
};

TEST_F(LocalNotificationsTest, TheFileHoldsTheChannelTheSchedulesAndTheCancels) {
    auto centre = Centre();
    centre->SendNotification(At("One", 24), "channel_id", 460494020);
    // No id is passed, so the centre picks one and returns it; the cancel below needs that value.
    const int assigned = centre->SendNotification(At("Two", 48), "channel_id");
    centre->CancelNotification(assigned);

    // The centre is still alive here, so the file has to be written by the calls themselves and
    // not only on closing.
    const auto file = File();
    ASSERT_EQ(file["channels"].size(), 1u);
    EXPECT_EQ(file["channels"][0]["id"], "channel_id");
    EXPECT_EQ(file["channels"][0]["importance"], 3);
    ASSERT_EQ(file["scheduled"].size(), 1u);
    EXPECT_EQ(file["scheduled"][0]["id"], 460494020);
    EXPECT_EQ(file["scheduled"][0]["title"], "One");
    EXPECT_EQ(file["scheduled"][0]["text"], "line\nbody");
    EXPECT_EQ(file["scheduled"][0]["fireTime"], Engine::FormatUtcSeconds(clock.UtcNow() + std::chrono::hours(24)));
    ASSERT_EQ(file["cancels"].size(), 1u);
    // The cancelled notification leaves "scheduled" and is listed under "cancels" by its id.
    EXPECT_EQ(file["cancels"][0]["id"], assigned);
}

TEST_F(LocalNotificationsTest, OneIdHoldsOneNotificationAndTheAssignedIdsSkipTakenOnes) {
    auto centre = Centre();
    centre->SendNotification(At("First", 1), "channel_id", 1);
    // The same id again replaces the first notification instead of adding a second.
    centre->SendNotification(At("Again", 2), "channel_id", 1);
    ASSERT_EQ(centre->Scheduled().size(), 1u);
    EXPECT_EQ(centre->Scheduled()[0].Notification.Title, "Again");
    EXPECT_EQ(centre->SendNotification(At("Next", 3), "channel_id"), 2) << "id 1 is taken";
}

TEST_F(LocalNotificationsTest, ANotificationOnAChannelNotRegisteredIsRefused) {
    auto centre = Centre();
    EXPECT_THROW(centre->SendNotification(At("Lost", 1), "default", 5), std::invalid_argument);
    // The refusal has to come before anything is stored, so the failed send leaves no schedule.
    EXPECT_TRUE(centre->Scheduled().empty());
}

TEST_F(LocalNotificationsTest, PlannedNotificationsOutliveTheProcess) {
    // The temporary centre is gone at the end of this statement, so the next one knows only what
    // the file holds.
    Centre()->SendNotification(At("Kept", 24), "channel_id", 7);
    LocalNotifications again(files, clock, runtime);
    ASSERT_TRUE(again.Find(7));
    EXPECT_EQ(again.Find(7)->Notification.Title, "Kept");
    // The file keeps whole seconds, so the expected time is rounded down before comparing.
    EXPECT_EQ(again.Find(7)->Notification.FireTime,
              std::chrono::floor<std::chrono::seconds>(clock.UtcNow() + std::chrono::hours(24)));
    // This centre registered no channel itself; the one counted was loaded.
    EXPECT_EQ(again.Channels().size(), 1u);
}

TEST_F(LocalNotificationsTest, AFileThatCannotBeReadIsKeptAsideAndTheCentreStartsEmpty) {
    // Valid JSON with an id of the wrong type: the load has to fail on the content, not just on
    // syntax.
    ServiceTest::WriteText(files.Resolve(LocalNotifications::FileName), "{\"scheduled\": [{\"id\": \"x\"}]}");
    TestSupport::LogCapture log;
    LocalNotifications centre(files, clock, runtime);
    EXPECT_TRUE(centre.Scheduled().empty());
    EXPECT_TRUE(std::filesystem::exists(files.Resolve("notifications.json.bad")));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "can't be read"));
}

TEST_F(LocalNotificationsTest, ANotificationDueWhileTheGameRunsIsShownOnceAndHeard) {
    auto centre = Centre();
    centre->SendNotification(At("Due", 1), "channel_id", 3);
    centre->SendNotification(At("Later", 2), "channel_id", 4);
    std::vector<int> heard;
    const auto id =
        centre->AddOnNotificationReceived([&](const Engine::ScheduledNotification& n) { heard.push_back(n.Id); });
    // 3600 seconds make "Due" (1 hour) due exactly now, while "Later" (2 hours) stays scheduled.
    // The second frame shows that a notification is not delivered twice.
    clock.Advance(3600);
    runtime.RunFrame(0.02);
    runtime.RunFrame(0.02);
    EXPECT_EQ(heard, (std::vector<int>{3}));
    ASSERT_EQ(centre->Scheduled().size(), 1u);
    EXPECT_EQ(File()["shown"][0]["id"], 3);
    centre->RemoveOnNotificationReceived(id);
    // "Later" comes due with no listener left: it still counts as shown, making two, but heard
    // stays at one.
    clock.Advance(3600);
    runtime.RunFrame(0.02);
    EXPECT_EQ(heard.size(), 1u) << "a removed listener hears nothing";
    EXPECT_EQ(centre->Shown().size(), 2u);
}

TEST_F(LocalNotificationsTest, IntentDataIsKeptWithItsNotification) {
    auto centre = Centre();
    auto n = At("With", 5);
    n.IntentData = "EnergyFull";
    centre->SendNotification(n, "channel_id", 9);
    LocalNotifications again(files, clock, runtime);
    ASSERT_TRUE(again.Find(9));
    EXPECT_EQ(again.Find(9)->Notification.IntentData, "EnergyFull");
}

struct PermissionCase {
    const char* name;
    // Frames that must pass with the request still pending; the frame after them brings the
    // answer.
    int pendingFrames;
    bool granted;
    NotificationPermissionStatus answer;
};

class PermissionTest : public LocalNotificationsTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PermissionTest, TheRequestStaysPendingForItsFramesThenAnswers) {
    auto centre =
        Centre({.permissionPendingFrames = GetParam().pendingFrames, .permissionGranted = GetParam().granted});
    auto request = centre->RequestPermission();
    // With 5 pending frames, frames 0 to 4 must read Pending and the sixth answers. With 0 the
    // loop is skipped and the first frame answers.
    for (int frame = 0; frame < GetParam().pendingFrames; ++frame) {
        runtime.RunFrame(0.02);
        ASSERT_EQ(request->Status(), NotificationPermissionStatus::Pending) << "frame " << frame;
    }
    runtime.RunFrame(0.02);
    EXPECT_EQ(request->Status(), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PermissionTest,
    ::testing::Values(PermissionCase{"AllowedAtOnce", 0, true, NotificationPermissionStatus::Allowed},
                      PermissionCase{"AllowedAfterWaiting", 5, true, NotificationPermissionStatus::Allowed},
                      PermissionCase{"Denied", 3, false, NotificationPermissionStatus::Denied}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(UtcSecondsTest, TextRoundTripsAndOtherTextGivesNone) {
    const auto t = Engine::UtcTime(std::chrono::seconds(1'800'000'000));
    EXPECT_EQ(Engine::FormatUtcSeconds(t), "2027-01-15T08:00:00Z");
    EXPECT_EQ(Engine::ParseUtcSeconds("2027-01-15T08:00:00Z"), t);
    // A space for the T and no Z gives none, and so does text after a complete time: the whole
    // string has to match.
    EXPECT_FALSE(Engine::ParseUtcSeconds("2027-01-15 08:00:00"));
    EXPECT_FALSE(Engine::ParseUtcSeconds("2027-01-15T08:00:00Zjunk"));
}

}  // namespace
