// The local notifications: ids from identifiers, what a cancel addresses, planning and
// cancelling on the device's centre (its file), the permission request, the five return
// reminders of a first run, and the push service's start.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AccountsTestSupport.h"
#include "accounts/DefaultNotificationScheduler.h"
#include "accounts/DeviceNotificationManager.h"
#include "accounts/PushNotification.h"
#include "core/ILocalizedTextProvider.h"
#include "framework/core/EnvironmentConfig.h"
#include "framework/core/ICoreGameData.h"
#include "framework/data/CoreSettings.h"
#include "platform/base/Clock.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/LocalNotifications.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"
#include "support/RecordStub.h"
#include "support/TempFolder.h"

namespace {

using Pebblefen::Accounts::DefaultNotificationScheduler;
using Pebblefen::Accounts::DeviceNotificationManager;
using Pebblefen::Accounts::Notification;
using Pebblefen::Accounts::PushNotification;

struct IdCase {
    const char* identifier;
    int id;
};

class NotificationIdTest : public ::testing::TestWithParam<IdCase> {};

// The numbers are pinned because planning and cancelling meet only through this hash. If it
// changed, a notification planned under the old number could no longer be reached by its
// identifier.
TEST_P(NotificationIdTest, IsTheFoldedHashOfTheUtf16Units) {
    EXPECT_EQ(DeviceNotificationManager::GetNotificationId(GetParam().identifier), GetParam().id);
}

// Hashing works on UTF-16 units, so the UTF-8 text is converted first: C3 A9 becomes one unit, and
// F0 9F 8D 93 (U+1F353) becomes the two units D83C and DF53. The literal with the stray byte is
// split in two because a b straight after \xFF would be read as another hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(Identifiers, NotificationIdTest,
                         ::testing::Values(IdCase{"", 18652613}, IdCase{"abc", 440920331}, IdCase{"Day1", 460494020},
                                           IdCase{"Day2", 510826877}, IdCase{"EnergyRegen", 374779434},
                                           IdCase{"caf\xC3\xA9", 856211068},       // one unit for the é
                                           IdCase{"\xF0\x9F\x8D\x93", 506397560},  // a surrogate pair
                                           IdCase{"a\xFF"
                                                  "b",
                                                  960907699}));  // a stray byte: U+FFFD

struct CancelCase {
    const char* id;
    // An empty optional means that the text addresses nothing, so no cancel is to be sent.
    std::optional<int> addressed;
};

class CancelIdTest : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CancelIdTest, DecimalTextIsTheNumberAnyOtherTextItsHash) {
    EXPECT_EQ(DeviceNotificationManager::CancelId(GetParam().id), GetParam().addressed) << GetParam().id;
}

// One leading sign is accepted, and the whole text must fit an int: 2147483647 is still a number,
// while 2147483648 is one too large and is hashed like a name. A trailing letter, a leading space,
// a double sign or a sign alone also leads to the hash.
INSTANTIATE_TEST_SUITE_P(
    Ids, CancelIdTest,
    ::testing::Values(CancelCase{"", std::nullopt}, CancelCase{"123", 123}, CancelCase{"0", 0}, CancelCase{"-7", -7},
                      CancelCase{"+5", 5}, CancelCase{"2147483647", 2147483647},
                      CancelCase{"2147483648", DeviceNotificationManager::GetNotificationId("2147483648")},
                      CancelCase{"Day1", 460494020},
                      CancelCase{"12a", DeviceNotificationManager::GetNotificationId("12a")},
                      CancelCase{"+-5", DeviceNotificationManager::GetNotificationId("+-5")},
                      CancelCase{"-", DeviceNotificationManager::GetNotificationId("-")},
                      CancelCase{" 12", DeviceNotificationManager::GetNotificationId(" 12")}));

// Answers with the key itself behind a fixed prefix, so a test can tell from a planned
// notification which key was asked for. Format arguments are ignored.
class Texts final : public Pebblefen::Core::ILocalizedTextProvider {
public:
    std::string GetLocalString(std::string_view key) const override { return "text of " + std::string(key); }
    std::string GetFormattedLocalString(std::string_view key,
                                        const Pebblefen::Framework::Core::FormatArg&) const override {
        return GetLocalString(key);
    }
    std::string GetFormattedLocalString(std::string_view key, const Pebblefen::Framework::Core::FormatArg&,
                                        const Pebblefen::Framework::Core::FormatArg&) const override {
        return GetLocalString(key);
    }
    void Load(const Pebblefen::Core::LanguageAssets&) override {}
    void Clear() override {}
};

// The members are built in the order they are declared, and the later ones use the earlier: files
// needs the folder, runtime the clock, and async the scheduler. Keep that order when adding one.
// Time moves when a test advances the manual clock, and waiting tasks move on when it runs frames.
class NotificationsTest : public ::testing::Test {
protected:
    TestSupport::TempFolder folder;
    Engine::AppFiles files{folder.Path()};
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> runtime = std::make_shared<Engine::Runtime>(*clock);
    // This pointer aims at the scheduler inside the runtime but shares ownership of the runtime,
    // so whoever holds it keeps the whole runtime alive.
    std::shared_ptr<Async::Scheduler> scheduler{runtime, &runtime->Scheduler()};
    std::shared_ptr<AccountsTest::AsyncProcessor> async = std::make_shared<AccountsTest::AsyncProcessor>(*scheduler);
    std::shared_ptr<Engine::LocalNotifications> centre;
    std::shared_ptr<DeviceNotificationManager> manager;
    TestSupport::LogCapture log;

    void SetUp() override { Device({.permissionPendingFrames = 3, .permissionGranted = true}); }
    // Replaces the centre and the manager while files, clock and runtime stay the same. The old
    // manager is released first, so it never exists beside the new centre. SetUp calls this for
    // each test, and a test may call it again for other permission options.
    void Device(Engine::LocalNotifications::Options options) {
        manager.reset();
        centre = std::make_shared<Engine::LocalNotifications>(files, *clock, *runtime, options);
        manager = std::make_shared<DeviceNotificationManager>(centre, clock, async, scheduler);
    }
    // Runs the given number of frames one after the other; a task that waits for the next frame
    // gets its turn here.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->RunFrame(0.02);
    }
    static Notification Reminder(std::string identifier) { return {std::move(identifier), "Title", "Sub", "Body"}; }
};

// SetUp only constructs the manager and does not call Initialize, so the channel must come from
// the constructor. Planned notifications name this channel by its id.
TEST_F(NotificationsTest, TheChannelIsRegisteredWhenTheManagerIsMade) {
    ASSERT_EQ(centre->Channels().size(), 1u);
    const auto& channel = centre->Channels()[0];
    EXPECT_EQ(channel.Id, "channel_id");
    EXPECT_EQ(channel.Name, "Default Channel");
    EXPECT_EQ(channel.Description, "Generic notifications");
    EXPECT_EQ(channel.Importance, 3);
    EXPECT_FALSE(channel.CanShowBadge || channel.EnableLights || channel.EnableVibration || channel.CanBypassDnd);
}

// The identifier is hashed to the notification's number, so planning Day1 a second time replaces
// the first plan instead of adding one.
TEST_F(NotificationsTest, OneIdentifierAlwaysAddressesOneNotification) {
    EXPECT_EQ(manager->ScheduleNotification(Reminder("Day1"), std::chrono::hours(24)), "Day1");
    clock->Advance(60);
    EXPECT_EQ(manager->ScheduleNotification({"Day1", "Later", "Sub", "Body"}, std::chrono::hours(1)), "Day1");
    ASSERT_EQ(centre->Scheduled().size(), 1u);
    const auto planned = centre->Scheduled()[0];
    EXPECT_EQ(planned.Id, 460494020);
    EXPECT_EQ(planned.Channel, "channel_id");
    EXPECT_EQ(planned.Notification.Title, "Later");
    // The device's notification has one text field, so subtitle and body are joined with a line
    // break.
    EXPECT_EQ(planned.Notification.Text, "Sub\nBody");
    // The delay counts from the moment of the second call, one minute after the first, and nothing
    // of the earlier 24 hours remains.
    EXPECT_EQ(planned.Notification.FireTime, clock->UtcNow() + std::chrono::hours(1));
    manager->CancelNotification("Day1");
    EXPECT_TRUE(centre->Scheduled().empty());
}

// Without an identifier the manager picks a number and returns it as decimal text. CancelId reads
// such text back as the same number and does not hash it, so the caller must keep the returned
// text to cancel the notification later.
TEST_F(NotificationsTest, AOneOffNotificationReturnsDecimalTextThatCancelsIt) {
    const std::string id = manager->ScheduleNotification(Reminder(""), std::chrono::minutes(5));
    ASSERT_EQ(DeviceNotificationManager::CancelId(id), std::stoi(id));
    ASSERT_TRUE(centre->Find(std::stoi(id)));
    manager->CancelNotification(id);
    EXPECT_TRUE(centre->Scheduled().empty());
}

// Planning hashes every non-empty identifier, digits or not, while cancelling takes decimal text
// as the number itself. The cancel therefore goes to 123 and the plan stays under the hash of the
// text. An identifier meant to be cancelled by name needs a character that makes it no number, as
// in Day1.
TEST_F(NotificationsTest, AnAllDigitIdentifierCannotBeCancelledByItsText) {
    manager->ScheduleNotification(Reminder("123"), std::chrono::hours(1));
    manager->CancelNotification("123");
    EXPECT_TRUE(centre->Find(DeviceNotificationManager::GetNotificationId("123"))) << "still planned under its hash";
    ASSERT_EQ(centre->Cancels().size(), 1u);
    EXPECT_EQ(centre->Cancels()[0].Id, 123);
}

// The empty text is stopped in the manager: the centre's record of cancels stays empty, so no
// request reached it at all.
TEST_F(NotificationsTest, AnEmptyCancelDoesNothing) {
    manager->ScheduleNotification(Reminder("Day1"), std::chrono::hours(1));
    manager->CancelNotification("");
    EXPECT_EQ(centre->Scheduled().size(), 1u);
    EXPECT_TRUE(centre->Cancels().empty());
}

// One answer of the permission dialog, with the status the manager should hold afterwards and the
// log line it should write.
struct AnswerCase {
    const char* name;
    bool granted;
    Engine::NotificationPermissionStatus answer;
    const char* logged;
};

class PermissionRequestTest : public NotificationsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PermissionRequestTest, WaitsFrameByFrameWhilePendingThenLogsTheAnswer) {
    // Replaces the device from SetUp, whose permission is always granted, with one that gives this
    // case's answer after four pending frames.
    Device({.permissionPendingFrames = 4, .permissionGranted = GetParam().granted});
    manager->Initialize();
    // The pending line is there before any frame has run, so the request starts inside Initialize
    // itself.
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "DeviceNotificationManager.RequestPermissions Pending"));
    Frames(4);
    // PermissionAnswer stays empty while the request is pending, so callers can tell no answer yet
    // from Denied.
    EXPECT_FALSE(manager->PermissionAnswer()) << "still pending";
    EXPECT_FALSE(log.Has(Engine::LogLevel::Info, "RequestPermissions Complete"));
    // Four frames used up the pending time; two more leave room for the device to answer and for
    // the waiting task to notice it.
    Frames(2);
    EXPECT_EQ(manager->PermissionAnswer(), GetParam().answer);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, GetParam().logged));
    // The answer changes nothing: notifications are planned all the same.
    manager->ScheduleNotification(Reminder("Day1"), std::chrono::hours(1));
    EXPECT_EQ(centre->Scheduled().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, PermissionRequestTest,
                         ::testing::Values(AnswerCase{"Granted", true, Engine::NotificationPermissionStatus::Allowed,
                                                      "DeviceNotificationManager.RequestPermissions Complete: Allowed"},
                                           AnswerCase{"Denied", false, Engine::NotificationPermissionStatus::Denied,
                                                      "DeviceNotificationManager.RequestPermissions Complete: Denied"}),
                         [](const auto& c) { return std::string(c.param.name); });

// The device would answer after three frames, and six are run. The waiting task must neither keep
// the manager alive nor use it after its end, so no completion line may appear.
TEST_F(NotificationsTest, APendingRequestOutlivedByItsManagerEndsQuietly) {
    manager->Initialize();
    manager.reset();
    Frames(6);
    EXPECT_FALSE(log.Has(Engine::LogLevel::Info, "RequestPermissions Complete"));
}

// Adds the reminder scheduler and the settings it watches. A test gives the consent by changing
// the record in place, and the scheduler sees it on a later frame.
class ReminderTest : public NotificationsTest {
protected:
    std::shared_ptr<TestSupport::RecordStub<Pebblefen::Framework::Data::CoreSettings>> settings =
        std::make_shared<TestSupport::RecordStub<Pebblefen::Framework::Data::CoreSettings>>();
    std::shared_ptr<DefaultNotificationScheduler> reminders;

    // Left to each test instead of SetUp, because whether the consent was already given when
    // Initialize runs decides if reminders are planted.
    void Start() {
        reminders = std::make_shared<DefaultNotificationScheduler>(manager, settings, std::make_shared<Texts>(), async,
                                                                   scheduler);
        reminders->Initialize();
    }
};

TEST_F(ReminderTest, AFirstRunPlantsFiveRemindersADayApartFromTheConsent) {
    Start();
    Frames(10);
    // An hour passes before the consent, so fire times counted from the start of the run would
    // come out an hour early and fail below.
    clock->Advance(3600);
    EXPECT_TRUE(centre->Scheduled().empty()) << "nothing before the consent";
    settings->record.AgreedToPrivacyPolicy = true;
    // Taken before the frame in which the scheduler notices the consent, as the base for all five
    // fire times.
    const auto consent = clock->UtcNow();
    Frames(1);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Scheduling notifications"));
    ASSERT_EQ(centre->Scheduled().size(), 5u);
    for (int day = 1; day <= 5; ++day) {
        // The identifiers are Day1 to Day5, so each reminder can be found through its hash, and a
        // later cancel by that name reaches it too.
        const auto planned = centre->Find(DeviceNotificationManager::GetNotificationId("Day" + std::to_string(day)));
        ASSERT_TRUE(planned) << "Day" << day;
        EXPECT_EQ(planned->Notification.Title, "text of DEFAULT_NOTIFICATION_TITLE");
        EXPECT_EQ(planned->Notification.Text,
                  "text of DEFAULT_NOTIFICATION_SUBTITLE\ntext of DEFAULT_NOTIFICATION_BODY");
        // Day 1 fires 24 hours after the consent and day 5 after 120 hours.
        EXPECT_EQ(planned->Notification.FireTime, consent + std::chrono::hours(24 * day));
    }
    // The consent stays set in the record, so these frames show that the wait ended with the first
    // planting. The count alone could not reveal a second planting at the same times, since equal
    // identifiers replace each other.
    Frames(10);
    EXPECT_EQ(centre->Scheduled().size(), 5u) << "planted once";
}

// Consent found at the start marks a run that is not the first, so no wait begins and nothing is
// logged.
TEST_F(ReminderTest, ARunWithConsentAlreadyGivenPlantsNone) {
    settings->record.AgreedToPrivacyPolicy = true;
    Start();
    Frames(10);
    EXPECT_TRUE(centre->Scheduled().empty());
    EXPECT_FALSE(log.Has(Engine::LogLevel::Info, "Scheduling notifications"));
}

// The scheduler goes away before the consent comes. Its waiting task must not hold it alive, or
// the reminders would still be planted here.
TEST_F(ReminderTest, TheWaitEndsWithItsScheduler) {
    Start();
    reminders.reset();
    settings->record.AgreedToPrivacyPolicy = true;
    Frames(3);
    EXPECT_TRUE(centre->Scheduled().empty());
}

// The interface returns references, so the empty text and the environment are members that live as
// long as this object and not temporaries.
class GameData final : public Pebblefen::Framework::Core::ICoreGameData {
public:
    const std::string& PrivacyPolicyUrl() const override { return empty; }
    const Pebblefen::Framework::Core::EnvironmentConfig& GetEnvironmentConfig() const override { return environment; }
    bool UseLocalBundles() const override { return true; }
    const std::string& AssetBundleLocation() const override { return empty; }
    Pebblefen::Framework::Core::EnvironmentConfig environment;
    std::string empty;
};

class PushTest : public ::testing::Test {
protected:
    TestSupport::TempFolder folder;
    Engine::AppFiles files{folder.Path()};
    std::shared_ptr<GameData> gameData = std::make_shared<GameData>();
    std::shared_ptr<Engine::DeviceInfo> device =
        std::make_shared<Engine::DeviceInfo>(files, Engine::AppBuild{"1.0", "1"});
    TestSupport::LogCapture log;
    // Made on demand, so a test can fill in the platform keys first.
    PushNotification Push() { return PushNotification(gameData, device); }
};

TEST_F(PushTest, InitBeforeTheConsentDoesNothing) {
    // A key for the running platform is present, so the missing consent is the one thing that
    // holds the start back.
    gameData->environment.SetOneSignalConfigs({{"Linux", "push-secret-key"}});
    auto push = Push();
    EXPECT_FALSE(push.HasConsent());
    push.Init();
    EXPECT_FALSE(push.Started());
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(PushTest, WithConsentAndTheRunningPlatformsKeyItStartsAndKeepsTheKeyOutOfTheLog) {
    // With two platforms configured, the key has to be chosen by the platform name the device
    // reports. These tests expect that name to be Linux.
    gameData->environment.SetOneSignalConfigs({{"Android", "other"}, {"Linux", "push-secret-key"}});
    auto push = Push();
    push.GotConsent();
    push.Init();
    EXPECT_TRUE(push.Started());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[PushNotification] Starting push service on Linux"));
    // Every captured line is searched, not just the start message, so a key printed anywhere
    // during Init fails the test.
    for (const auto& line : log.Messages()) EXPECT_EQ(line.find("push-secret-key"), std::string::npos) << line;
}

// Consent alone is not enough: the key for another platform is not used in its place, and the
// service stays off with a log line and no exception.
TEST_F(PushTest, APlatformWithoutAKeyIsUnsupported) {
    gameData->environment.SetOneSignalConfigs({{"Android", "other"}});
    auto push = Push();
    push.GotConsent();
    push.Init();
    EXPECT_FALSE(push.Started());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Unsupported platform Linux"));
}

}  // namespace
