// The cloud-save policy: when it uploads (after the world loaded, then by interval), the rolling
// snapshot, what it asks the player when the cloud copy is another installation's or a newer
// app version's, the retry and the messages, the clock warning, and the link prompt's spacing.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "accounts/BackendAuthentication.h"
#include "accounts/GameServiceAuthenticationProvider.h"
#include "accounts/LinkProviderCommand.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/CurrencyType.h"
#include "data/FixTestSupport.h"
#include "data/cloud/CloudSaveManager.h"
#include "data/cloud/CloudSaveSync.h"
#include "data/cloud/ICloudSaveSettings.h"
#include "data/cloud/IProgressProtection.h"
#include "data/cloud/ISaveConflictPrompt.h"
#include "data/cloud/IWorldLoaded.h"
#include "data/cloud/SaveRecoveryBoot.h"
#include "data/records/PlayerState.h"
#include "data/records/SettingsState.h"
#include "data/records/TaskState.h"
#include "framework/core/IPlayerSessionData.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/StorePage.h"
#include "framework/data/CloudTestSupport.h"
#include "framework/data/ISaveManager.h"
#include "framework/data/RoundTripTime.h"
#include "framework/ui/PopupDialogView.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UrlOpener.h"
#include "platform/tween/Timers.h"

namespace {

using namespace CloudTest;
using Pebblefen::Data::CloudSaveManager;
using Pebblefen::Data::CloudSaveSync;
using Pebblefen::Framework::Data::RoundTripTime;
using Pebblefen::Framework::Ui::PopupDialogView;
using Pebblefen::Framework::Ui::QuestionPopupView;
using namespace std::literals::chrono_literals;

// The manager shares this object, so a test can change a member after the manager was made and the
// next check sees it. The timeout of 15 returns in a test as the storage client's retry time, and
// "Trigger" is the task the link prompt waits for.
class Settings final : public Pebblefen::Data::ICloudSaveSettings {
public:
    bool CloudSaveEnabled() override { return enabled; }
    int CloudSaveIntervalMinutes() override { return interval; }
    int CloudSaveTimeoutSeconds() override { return 15; }
    bool IdentityEnabled() override { return identity; }
    std::string CloudSavePromptTrigger() override { return "Trigger"; }
    bool ServerDateWarning() override { return dateWarning; }
    bool enabled = true, identity = true, dateWarning = false;
    int interval = 3;
};

// Keeps one handler, which a test calls to play the moment the world has loaded. A second manager
// replaces the first one's handler, so LoadWorld then reaches the new manager.
class WorldLoaded final : public Pebblefen::Data::IWorldLoaded {
public:
    Di::Subscription OnWorldLoaded(std::function<void()> h) override {
        handler = std::move(h);
        return {};
    }
    std::function<void()> handler;
};

template <class T>
using Record = FixTest::RecordHolder<T>;

// Only the metadata is stored; the other members return fixed or empty values and ignore what is
// set.
class Session final : public Pebblefen::Framework::Core::IPlayerSessionData {
public:
    void SetLastIncidentId(const Pebblefen::Framework::Core::Guid&) override {}
    const MetadataMap& Metadata() const override { return metadata; }
    void SetMetadata(MetadataMap m) override { metadata = std::move(m); }
    Engine::UtcTime LastInterstitialTime() const override { return {}; }
    Engine::UtcTime LastRewardedAdWatchedTime() const override { return {}; }
    void SetLastRewardedAdWatchedTime(Engine::UtcTime) override {}
    const Pebblefen::Framework::Core::Guid& SessionGuid() const override { return guid; }
    float SessionStartTime() const override { return 0; }
    void IncrementLowMemoryWarning() override {}
    int LowMemoryCount() const override { return 0; }
    MetadataMap metadata;
    Pebblefen::Framework::Core::Guid guid;
};

// The device's time: the test clock plus a debug offset in whole hours plus a drift. The interface
// reports the offset through ModifierHours but not the drift, so code under test can allow for the
// first and has to notice the second.
class TimeProvider final : public Pebblefen::Framework::Core::ITimeProvider {
public:
    explicit TimeProvider(const Engine::IClock& c) : clock(c) {}
    Engine::UtcTime Now() const override { return clock.UtcNow() + std::chrono::hours(hours) + ahead; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return hours; }
    void SetModifierHours(int h) override { hours = h; }
    int ModifierMinutes() const override { return 0; }
    // Held by reference, so the clock must outlive this object.
    const Engine::IClock& clock;
    int hours = 0;
    Engine::UtcTime::duration ahead{};
};

// Records events in the order sent, each with its own copy of the parameters, so that later
// changes by the caller do not alter what a test reads.
class Analytics final : public Pebblefen::Core::ISendAnalyticsCommand {
public:
    void Invoke(std::string_view name, Pebblefen::Framework::Core::EventParameters& p) override {
        events.push_back({std::string(name), p});
    }
    void InvokeError(std::string_view, Pebblefen::Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
    std::vector<TestSupport::SentEvent> events;
    std::size_t Count(const std::string& name, const std::string& type = {}) const {
        std::size_t n = 0;
        // Adds 1 for each event whose name matches; an empty type accepts whatever Type the event
        // carries, or none.
        for (const auto& e : events) n += e.name == name && (type.empty() || Param(e.parameters, "Type") == type);
        return n;
    }
};

// Returns the key itself as the text and drops the format arguments, so expectations can name keys
// such as FORCED_UPDATE without loading a language.
class Texts final : public Pebblefen::Core::ILocalizedTextProvider {
public:
    std::string GetLocalString(std::string_view key) const override { return std::string(key); }
    std::string GetFormattedLocalString(std::string_view key,
                                        const Pebblefen::Framework::Core::FormatArg&) const override {
        return std::string(key);
    }
    std::string GetFormattedLocalString(std::string_view key, const Pebblefen::Framework::Core::FormatArg&,
                                        const Pebblefen::Framework::Core::FormatArg&) const override {
        return std::string(key);
    }
    void Load(const Pebblefen::Core::LanguageAssets&) override {}
    void Clear() override {}
};

class CloudSaveManagerTest : public CloudFixture {
protected:
    CloudSaveManagerTest() {
        bus->DeclareSignal<QuestionPopupView::ShowSignal>();
        bus->DeclareSignal<PopupDialogView::ShowPopupSignal>();
        // Keeps the whole signal with its callbacks. Nothing answers a question by itself: a test
        // presses a button by calling YesCallback or NoCallback, and an empty callback stands for
        // a missing choice.
        questionSub = bus->Subscribe<QuestionPopupView::ShowSignal>(
            [this](const QuestionPopupView::ShowSignal& s) { questions.push_back(s); });
        messageSub = bus->Subscribe<PopupDialogView::ShowPopupSignal>(
            [this](const PopupDialogView::ShowPopupSignal& s) { messages.push_back(s.Message); });
        WriteFiles(SaveFolder(), {{"Pebblefen.Data.PlayerState0.json", "player"}});
        // These values come back as text in the upload's metadata: level "4", coins "1234.5" and
        // "2" completed tasks. Gems are left unset and are expected as "0".
        player->record.XpLevel = 4;
        player->record.Currencies[Pebblefen::Data::CurrencyType::Coins] = 1234.5;
        tasks->record.CompletedTasksHash = {"a", "b"};
        MakeManager();
    }
    // The services copy the shared pointers as they are now. A test that sets protectionOptions or
    // conflictPrompt must therefore call this again, while changes inside the settings or the
    // records reach the existing manager.
    void MakeManager() {
        auto upload = MakeSaveCommand();
        CloudSaveManager::Services s;
        s.settings = settings;
        s.cloudSaveCommand = std::move(upload);
        s.sync = sync;
        s.recovery = std::make_shared<Pebblefen::Data::SaveRecoveryBoot>(preferences, runtime);
        s.worldLoaded = world;
        s.player = player;
        s.tasks = tasks;
        s.settingsRecord = settingsRecord;
        s.session = session;
        s.timers = timers;
        s.lifecycle = lifecycle;
        s.time = time;
        s.analytics = events;
        s.texts = std::make_shared<Texts>();
        s.signals = bus;
        s.auth = AuthOf();
        s.storage = StorageOf();
        s.runtime = runtime;
        s.scheduler = SchedulerOf();
        s.clock = ClockOf();
        s.urlOpener = urls;
        s.dataFolder = SaveFolder();
        s.protection = protectionOptions;
        s.conflictPrompt = conflictPrompt;
        // The game service belongs to the backend, so its shared pointer gets a deleter that does
        // nothing; a normal one would delete an object it does not own.
        s.linkProvider = std::make_shared<Pebblefen::Accounts::LinkProviderCommand>(
            std::make_shared<Pebblefen::Accounts::GameServiceAuthenticationProvider>(
                SchedulerOf(), std::shared_ptr<Backend::GameServicePlatform>(&backend->GameService(),
                                                                             [](Backend::GameServicePlatform*) {})),
            std::make_shared<Pebblefen::Accounts::BackendAuthentication>(AuthOf()), AuthOf());
        manager = std::make_shared<CloudSaveManager>(std::move(s));
        manager->Initialize();
    }
    // The world loaded, and its first check ran.
    void LoadWorld() {
        // The handler is empty until a manager has subscribed, and calling an empty std::function
        // throws, so a manager must exist first.
        world->handler();
        RunFor(CloudSaveManager::FIRST_SAVE_DELAY_SECONDS + 0.5);
    }
    // Moves the clock first and then fires a single minute tick, so that the check reads the new
    // time. Minute(10min) is thus one check ten minutes later, not ten checks. The run afterwards
    // gives the work that the tick started time to finish.
    void Minute(Engine::UtcTime::duration after = 1min) {
        clock.SetUtc(clock.UtcNow() + after);
        timers->OneMinute();
        RunFor(1);
    }
    // Turns a storage failure into "no file". A test that makes GetMetadata fail has to clear that
    // failure before calling this, or an existing file would look missing.
    std::optional<Backend::StorageMetadata> Stored(const std::string& file) {
        try {
            return Await(backend->Storage().GetMetadata(SaveUrl(file)));
        } catch (const Backend::StorageException&) {
            return std::nullopt;
        }
    }
    // The player's cloud copy as another installation left it, newer than the sync point.
    void AnotherDeviceSaved(const char* appVersion = "0.1.0", bool withInstallId = true) {
        // One second later than the last upload, so that the copy's time is strictly past the
        // saved sync point and not equal to it.
        clock.SetUtc(clock.UtcNow() + 1s);
        Backend::StorageMetadata::CustomMap meta{
            {"AppVersion", appVersion}, {"Platform", "Android"}, {"PlayerLevel", "9"}};
        // A copy without the id must also count as written elsewhere, so tests can leave it out.
        if (withInstallId) meta["InstallId"] = "another-installation";
        Upload("latest.zip", ArchiveOf({{"Pebblefen.Data.PlayerState0.json", "theirs"}}), meta);
    }

    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    // Drives the engine runtime and its timers; the UTC time that Minute moves is a separate
    // clock.
    Engine::ManualClock engineClock;
    std::shared_ptr<Engine::Runtime> runtime = std::make_shared<Engine::Runtime>(engineClock);
    std::shared_ptr<Engine::Timers> engineTimers = std::make_shared<Engine::Timers>(*runtime);
    std::shared_ptr<Pebblefen::Framework::Core::IntervalTimers> timers =
        std::make_shared<Pebblefen::Framework::Core::IntervalTimers>(engineTimers);
    std::shared_ptr<SaveTest::FakeLifecycle> lifecycle = std::make_shared<SaveTest::FakeLifecycle>();
    std::shared_ptr<TimeProvider> time = std::make_shared<TimeProvider>(clock);
    std::shared_ptr<Analytics> events = std::make_shared<Analytics>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("UserInterface");
    std::shared_ptr<WorldLoaded> world = std::make_shared<WorldLoaded>();
    std::shared_ptr<Record<Pebblefen::Data::PlayerState>> player =
        std::make_shared<Record<Pebblefen::Data::PlayerState>>();
    std::shared_ptr<Record<Pebblefen::Data::TaskState>> tasks = std::make_shared<Record<Pebblefen::Data::TaskState>>();
    std::shared_ptr<Record<Pebblefen::Data::SettingsState>> settingsRecord =
        std::make_shared<Record<Pebblefen::Data::SettingsState>>();
    std::shared_ptr<Session> session = std::make_shared<Session>();
    std::shared_ptr<Engine::RecordingUrlOpener> urls = std::make_shared<Engine::RecordingUrlOpener>();
    Engine::AppFiles deviceFiles{folder.Path() / "device"};
    // The running app is version 0.1.0, the same as the default of AnotherDeviceSaved, so such a
    // copy raises the conflict question and not the update request.
    std::shared_ptr<Engine::DeviceInfo> device =
        std::make_shared<Engine::DeviceInfo>(deviceFiles, Engine::AppBuild{"0.1.0", "1"});
    // Built from device, so it has to be declared after it: members are initialised in the order
    // of their declaration. The backend stays owned by the fixture, hence the deleter that does
    // nothing.
    std::shared_ptr<CloudSaveSync> sync = std::make_shared<CloudSaveSync>(
        preferences, device, StorageOf(), AuthOf(), std::shared_ptr<Backend::IBackendInfo>(backend.get(), [](auto*) {}),
        SchedulerOf(), ClockOf());
    std::shared_ptr<CloudSaveManager> manager;
    std::shared_ptr<Pebblefen::Data::IProgressProtection> protectionOptions;  // none: "yes" goes nowhere
    std::shared_ptr<Pebblefen::Data::ISaveConflictPrompt> conflictPrompt;     // none: the plain question
    std::vector<QuestionPopupView::ShowSignal> questions;
    std::vector<std::string> messages;
    // Declared last and so destroyed first, before the vectors that their handlers write to.
    Di::Subscription questionSub, messageSub;
};

// ---- When ----

TEST_F(CloudSaveManagerTest, NothingBeforeTheWorldHasLoadedThenTheFirstCheckUploadsAtOnce) {
    // The tick arrives while the world's handler has not been called, so even a due check must not
    // upload.
    Minute();
    EXPECT_FALSE(Stored("latest.zip"));
    LoadWorld();
    EXPECT_TRUE(manager->IsWorldLoaded());
    const auto stored = Stored("latest.zip");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->CustomMetadata.at("PlayerLevel"), "4");
    EXPECT_EQ(stored->CustomMetadata.at("CoinBalance"), "1234.5");
    EXPECT_EQ(stored->CustomMetadata.at("GemBalance"), "0");
    EXPECT_EQ(stored->CustomMetadata.at("TasksCompleted"), "2");
    EXPECT_EQ(stored->CustomMetadata.at("InstallId"), sync->InstallId());
    // The sync point is the time the storage gave the file, not the device's own time. Later
    // checks compare the cloud copy's time with it, so a device clock that is off cannot fake a
    // conflict.
    EXPECT_EQ(preferences->GetString("LastSaveDate"), RoundTripTime::Format(stored->UpdatedTime));
    EXPECT_EQ(events->Count("CloudSave", "Success"), 1u);
    EXPECT_EQ(events->Count("BatteryLevel"), 1u);
    EXPECT_EQ(events->Count("Account", "DiskSpace"), 1u);
    EXPECT_EQ(backend->Storage().MaxUploadRetryTime(), 15.0) << "the client's retry times are the timeout setting";
}

// Legend: minutes after the last upload, whether the check uploads.
struct IntervalCase {
    double minutes;
    bool uploads;
};

class IntervalTest : public CloudSaveManagerTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalTest, UploadsOnlyPastTheInterval) {
    LoadWorld();
    // The storage's update time changes with a new upload, so comparing it before and after shows
    // whether the check uploaded.
    const auto first = Stored("latest.zip")->UpdatedTime;
    // The cases give fractions of a minute, which must be cast to the clock's whole ticks: 2.9
    // minutes is 174 seconds.
    Minute(std::chrono::duration_cast<Engine::UtcTime::duration>(
        std::chrono::duration<double, std::ratio<60>>(GetParam().minutes)));
    EXPECT_EQ(Stored("latest.zip")->UpdatedTime != first, GetParam().uploads) << GetParam().minutes << " minutes";
}

// The interval is 3 minutes and the limit is strict: a check at exactly 3.0 uploads nothing, while
// one at 3.1, six seconds later, does.
INSTANTIATE_TEST_SUITE_P(ThreeMinutes, IntervalTest,
                         ::testing::Values(IntervalCase{1.0, false}, IntervalCase{2.9, false}, IntervalCase{3.0, false},
                                           IntervalCase{3.1, true}, IntervalCase{60, true}));

TEST_F(CloudSaveManagerTest, CloudSavingOffUploadsNothingButKeepsTheMetadata) {
    settings->enabled = false;
    LoadWorld();
    EXPECT_FALSE(Stored("latest.zip"));
    // The session's metadata is filled in even when no upload follows.
    EXPECT_EQ(session->metadata.at("PlayerLevel"), "4");
}

// Legend: the snapshot slot last written, hours since the last snapshot (none: never), and
// the snapshot the upload writes (0: none).
struct SnapshotCase {
    int number;
    std::optional<int> hoursAgo;
    int written;
};

class SnapshotTest : public CloudSaveManagerTest, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(SnapshotTest, AtMostOncePerDayTheNextOfSeven) {
    const auto& c = GetParam();
    player->record.CloudSnapshotNumber = c.number;
    // Left unset, the field means that no snapshot was ever taken, which makes one due. Otherwise
    // the time is cut to whole milliseconds to match the precision the field takes.
    if (c.hoursAgo)
        player->record.LastCloudSnapshot =
            std::chrono::floor<std::chrono::milliseconds>(clock.UtcNow() - std::chrono::hours(*c.hoursAgo));
    LoadWorld();
    // Looks at all seven slots, so a snapshot written to the wrong slot or to a second one fails
    // as well.
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(Stored("Snapshot" + std::to_string(n) + ".zip").has_value(), n == c.written) << "snapshot " << n;
    EXPECT_EQ(player->record.CloudSnapshotNumber, c.written ? c.written : c.number);
}

// The slots go round: after 7 comes 1, after 3 comes 4, and a first snapshot goes from 0 to 1.
// With 23 hours gone no snapshot is due, so no slot is written and the number stays 3.
INSTANTIATE_TEST_SUITE_P(Days, SnapshotTest,
                         ::testing::Values(SnapshotCase{0, std::nullopt, 1}, SnapshotCase{7, 25, 1},
                                           SnapshotCase{3, 25, 4}, SnapshotCase{3, 23, 0}));

// ---- Asking the player ----

TEST_F(CloudSaveManagerTest, ACopyChangedElsewhereAsksAndKeepingThisDeviceOverwritesTheCloud) {
    LoadWorld();
    AnotherDeviceSaved("0.1.0", false);  // no installation id: written elsewhere
    // Four minutes is past the interval of three, so this check is due. It finds a copy newer than
    // the sync point without this installation's id, and asks instead of uploading.
    Minute(4min);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(manager->IsConflictShown());
    EXPECT_NE(questions[0].Message.find("Keep this device's progress?"), std::string::npos);
    EXPECT_NE(questions[0].Message.find("Cloud: level 9"), std::string::npos) << questions[0].Message;
    EXPECT_NE(questions[0].Message.find("This device: level 4"), std::string::npos) << questions[0].Message;
    EXPECT_EQ(events->Count("Account", "CloudSaveConflict"), 1u);
    Minute(10min);
    EXPECT_EQ(questions.size(), 1u) << "no check while the question is open";

    // The answer only starts the upload, so the run below is needed before the conflict counts as
    // settled.
    questions[0].YesCallback();
    RunFor(1);
    EXPECT_FALSE(manager->IsConflictShown());
    const auto stored = Stored("latest.zip");
    EXPECT_EQ(stored->CustomMetadata.at("InstallId"), sync->InstallId());
    EXPECT_EQ(preferences->GetString("LastSaveDate"), RoundTripTime::Format(stored->UpdatedTime));
    EXPECT_EQ(events->Count("Account", "CloudSaveConflictLocal"), 1u);
    // A check is due again, but the cloud copy now carries this installation's id and its time is
    // the new sync point.
    Minute(4min);
    EXPECT_EQ(questions.size(), 1u) << "its own copy is no conflict";
}

// The save-conflict popup, where the interface serves it: both descriptions side by side.
class ConflictPopup final : public Pebblefen::Data::ISaveConflictPrompt {
public:
    // Keeps the latest descriptions and choices only; a second showing replaces them and raises
    // the count, which is how a test sees the popup being opened again.
    void ShowSaveConflict(MetadataMap r, MetadataMap l, std::function<void()> onLocal,
                          std::function<void()> onCloud) override {
        remote = std::move(r);
        local = std::move(l);
        chooseLocal = std::move(onLocal);
        chooseRemote = std::move(onCloud);
        ++shown;
    }
    MetadataMap remote, local;
    std::function<void()> chooseLocal, chooseRemote;
    int shown = 0;
};

TEST_F(CloudSaveManagerTest, TheConflictOpensThePopupWithBothSides) {
    auto popup = std::make_shared<ConflictPopup>();
    conflictPrompt = popup;
    // The manager made by the fixture holds no popup and would ask the plain question.
    MakeManager();
    LoadWorld();
    AnotherDeviceSaved("0.1.0", false);
    Minute(4min);
    ASSERT_EQ(popup->shown, 1);
    EXPECT_TRUE(questions.empty()) << "no plain question beside it";
    EXPECT_EQ(popup->remote.at("PlayerLevel"), "9");
    EXPECT_FALSE(popup->remote.at("SavedUtc").empty()) << "the cloud file's time when the copy has none";
    EXPECT_EQ(popup->local.at("PlayerLevel"), "4");
    popup->chooseLocal();
    RunFor(1);
    EXPECT_FALSE(manager->IsConflictShown());
    EXPECT_EQ(Stored("latest.zip")->CustomMetadata.at("InstallId"), sync->InstallId());
}

TEST_F(CloudSaveManagerTest, AFailedUploadOfThisDevicesProgressKeepsTheConflictOpenWithARetry) {
    auto popup = std::make_shared<ConflictPopup>();
    conflictPrompt = popup;
    MakeManager();
    LoadWorld();
    AnotherDeviceSaved("0.1.0", false);
    Minute(4min);
    ASSERT_EQ(popup->shown, 1);
    // Uploads now fail until the operations are cleared further down, so both the first attempt
    // and its retry miss.
    Config().operations[Backend::Operations::Upload] = {0.5, "offline", -1};
    popup->chooseLocal();
    // Twice the retry delay and two seconds more leave room for the first attempt, the wait and
    // the second attempt, after which the error question appears.
    RunFor(CloudSaveManager::SAVE_RETRY_DELAY_SECONDS * 2 + 2);
    EXPECT_TRUE(manager->IsConflictShown()) << "the choice counts only once uploaded";
    ASSERT_EQ(questions.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with "Error".
    EXPECT_EQ(questions[0].Message.rfind("Error", 0), 0u) << questions[0].Message;
    EXPECT_EQ(questions[0].YesButtonText, "Retry");
    // An automatic save would be due by now; the open conflict has to hold it back, since it would
    // overwrite the copy the player has not yet decided about.
    Minute(10min);
    const auto kept = Stored("latest.zip")->CustomMetadata;
    EXPECT_TRUE(!kept.contains("InstallId") || kept.at("InstallId") != sync->InstallId())
        << "no automatic save replaced the cloud's copy meanwhile";

    questions[0].NoCallback();  // back to the choice
    EXPECT_EQ(popup->shown, 2);
    Config().operations.clear();
    // The same question is answered a second time: going back to the choice reopened the popup but
    // left the retry usable, and a successful retry closes the conflict.
    questions[0].YesCallback();  // retry
    RunFor(2);
    EXPECT_FALSE(manager->IsConflictShown());
    EXPECT_EQ(Stored("latest.zip")->CustomMetadata.at("InstallId"), sync->InstallId());
}

TEST_F(CloudSaveManagerTest, TakingTheCloudsProgressRestartsTheGame) {
    LoadWorld();
    AnotherDeviceSaved();
    Minute(4min);
    ASSERT_EQ(questions.size(), 1u);
    // "No" to keeping this device's progress means taking the cloud's. Here that shows as a
    // pending scene load, not as a changed save folder.
    questions[0].NoCallback();
    EXPECT_EQ(events->Count("Account", "CloudSaveConflictRemote"), 1u);
    EXPECT_TRUE(runtime->Scenes().HasPending()) << "the boot scene loads";
}

// The game ended while the player chose whose progress stays after switching accounts: the first
// check asks again, whoever wrote the cloud's copy and whenever; with no copy nothing is asked.
class AccountSwitchLeftOpen : public CloudSaveManagerTest {
protected:
    // A copy this very installation wrote before the sync point: no question but for the switch.
    void OwnOlderCopy() {
        Upload("latest.zip", ArchiveOf({{"Pebblefen.Data.PlayerState0.json", "theirs"}}),
               {{"AppVersion", "0.1.0"}, {"InstallId", sync->InstallId()}, {"PlayerLevel", "9"}});
        // The clock moves on after the upload, so the sync point lies one hour past the copy's
        // time. With this installation's own id as well, neither reason for a conflict holds, and
        // a question can come only from the open switch.
        clock.SetUtc(clock.UtcNow() + 1h);
        preferences->SetString("LastSaveDate", RoundTripTime::Format(clock.UtcNow()));
    }
    // Reads the switch from the preferences, where it was written, and not from the manager.
    bool Open() const { return CloudSaveSync::IsAccountSwitchOpen(*preferences); }
};

TEST_F(AccountSwitchLeftOpen, TheFirstCheckAsksAndKeepingThisDevicesProgressEndsTheSwitch) {
    OwnOlderCopy();
    // Opened before the world loads, as if an earlier run had left it behind.
    CloudSaveSync::OpenAccountSwitch(*preferences, "the-player-before");
    LoadWorld();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(Stored("latest.zip")->CustomMetadata.at("PlayerLevel"), "9") << "nothing uploaded before the choice";
    questions[0].YesCallback();
    RunFor(2);
    EXPECT_FALSE(Open());
    // The uploaded copy now describes this device's record, which is at level 4, in place of the
    // old copy's 9.
    EXPECT_NE(Stored("latest.zip")->CustomMetadata.at("PlayerLevel"), "9");
    Minute(10min);
    EXPECT_EQ(questions.size(), 1u) << "asked once";
}

TEST_F(AccountSwitchLeftOpen, TakingTheCloudsProgressEndsTheSwitchSoThatTheBootRestoresIt) {
    OwnOlderCopy();
    CloudSaveSync::OpenAccountSwitch(*preferences, "the-player-before");
    LoadWorld();
    ASSERT_EQ(questions.size(), 1u);
    questions[0].NoCallback();
    // The switch must be closed before the restart; left open, the next first check would ask
    // again.
    EXPECT_FALSE(Open());
    EXPECT_TRUE(preferences->GetString("LastSaveDate").empty()) << "the copy counts as newer at the boot";
    EXPECT_TRUE(runtime->Scenes().HasPending());
}

TEST_F(AccountSwitchLeftOpen, WithoutACloudCopyNothingIsAskedAndThisDevicesProgressGoesUp) {
    CloudSaveSync::OpenAccountSwitch(*preferences, "the-player-before");
    // With no copy in the cloud there is nothing to choose between, so the first check closes the
    // switch itself and uploads.
    LoadWorld();
    EXPECT_TRUE(questions.empty());
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Stored("latest.zip").has_value());
}

TEST_F(CloudSaveManagerTest, WithTheIdentitySettingOffTheCloudCopyIsOverwrittenWithoutAQuestion) {
    // This setting governs the conflict question but not the upload: the other installation's copy
    // is found, not asked about, and replaced.
    settings->identity = false;
    LoadWorld();
    AnotherDeviceSaved();
    Minute(4min);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Stored("latest.zip")->CustomMetadata.at("InstallId"), sync->InstallId());
}

TEST_F(CloudSaveManagerTest, ACopyFromANewerVersionPausesCloudSavingAndAsksForTheUpdateOnEveryResume) {
    // Version 2.0.0 is above the running 0.1.0. The update request comes in place of the conflict
    // question, although the copy is also another installation's.
    AnotherDeviceSaved("2.0.0");
    LoadWorld();
    EXPECT_TRUE(manager->IsUpdateRequired());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].Message, "FORCED_UPDATE");
    EXPECT_EQ(questions[0].YesButtonText, "UPDATE_NOW");
    // Without this callback the player is given no way to decline, and the highest priority below
    // puts the request ahead of other questions.
    EXPECT_FALSE(questions[0].NoCallback);
    EXPECT_EQ(questions[0].Priority, std::numeric_limits<int>::max());
    EXPECT_EQ(Stored("latest.zip")->CustomMetadata.at("InstallId"), "another-installation") << "nothing uploaded";
    Minute(10min);
    EXPECT_EQ(Stored("latest.zip")->CustomMetadata.at("InstallId"), "another-installation");

    // Pausing and then resuming asks a second time, although the first question was never
    // answered.
    lifecycle->Pause(true);
    lifecycle->Pause(false);
    EXPECT_EQ(questions.size(), 2u);
    questions[1].YesCallback();
    EXPECT_EQ(urls->opened, std::vector<std::string>{Pebblefen::Framework::Core::StorePage::DefaultUrl})
        << "without settings: the store page's default address";
}

TEST_F(CloudSaveManagerTest, AVersionThatDoesNotReadPausesNothing) {
    // A version that cannot be read is not taken as newer, so saving goes on. The copy still
    // carries another installation's id, which is why one question remains.
    AnotherDeviceSaved("2.0-beta");
    LoadWorld();
    EXPECT_FALSE(manager->IsUpdateRequired());
    EXPECT_EQ(questions.size(), 1u) << "written elsewhere: the conflict question";
}

TEST_F(CloudSaveManagerTest, TwoFailedAttemptsSendOneRetryAndOneFailureAndOneMessage) {
    Config().operations[Backend::Operations::Upload] = {0.5, "offline", -1};
    LoadWorld();
    // The first attempt was made during LoadWorld; this run covers the wait and the second
    // attempt, after which the save counts as failed.
    RunFor(CloudSaveManager::SAVE_RETRY_DELAY_SECONDS + 1);
    EXPECT_EQ(events->Count("CloudSave", "Retry"), 1u);
    EXPECT_EQ(events->Count("CloudSave", "Failure"), 1u);
    // One message for both attempts together: the title key and the text key, joined by an empty
    // line.
    EXPECT_EQ(messages, std::vector<std::string>{"CLOUD_SAVE_ERROR_TITLE\n\nCLOUD_SAVE_CONNECTION_ERROR_MESSAGE"});
    Config().operations.clear();
    // One minute is enough although the interval is three, because no upload has succeeded yet
    // from which to count.
    Minute();
    EXPECT_TRUE(Stored("latest.zip")) << "the next minute tries again";
}

TEST_F(CloudSaveManagerTest, AFirstFailedAttemptIsRetriedAfterFiveSeconds) {
    // Fails the metadata request and not the upload, so the retry has to cover this step of a save
    // as well.
    Config().operations[Backend::Operations::GetMetadata] = {0.5, "offline", -1};
    world->handler();
    RunFor(CloudSaveManager::FIRST_SAVE_DELAY_SECONDS + 1);
    // Cleared between the two attempts, so the first fails and the second succeeds: one retry is
    // reported, but no failure and no message.
    Config().operations.clear();
    RunFor(CloudSaveManager::SAVE_RETRY_DELAY_SECONDS + 1);
    EXPECT_EQ(events->Count("CloudSave", "Retry"), 1u);
    EXPECT_EQ(events->Count("CloudSave", "Failure"), 0u);
    EXPECT_TRUE(Stored("latest.zip"));
    EXPECT_TRUE(messages.empty());
}

// Legend: how far the device's clock is ahead of the storage's, and whether the player is told.
struct ClockCase {
    const char* legend;
    Engine::UtcTime::duration ahead;
    int modifierHours;
    bool warned;
};

class ClockTest : public CloudSaveManagerTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, OnlyAClockFarAheadIsReported) {
    // The warning is off by default here, so that the other tests get no message from it.
    settings->dateWarning = true;
    time->ahead = GetParam().ahead;
    time->hours = GetParam().modifierHours;
    LoadWorld();
    EXPECT_EQ(events->Count("TimeError"), GetParam().warned ? 1u : 0u) << GetParam().legend;
    EXPECT_EQ(messages.size(), GetParam().warned ? 1u : 0u) << GetParam().legend;
}

// The limit lies between 29 and 31 minutes and applies only to a clock that is ahead: an hour
// behind is not reported. Two hours of debug offset are well past the limit but are known through
// ModifierHours and therefore not held against the clock.
INSTANTIATE_TEST_SUITE_P(Clocks, ClockTest,
                         ::testing::Values(ClockCase{"in step", 0s, 0, false},
                                           ClockCase{"29 minutes ahead", 29min, 0, false},
                                           ClockCase{"31 minutes ahead", 31min, 0, true},
                                           ClockCase{"an hour behind", -60min, 0, false},
                                           ClockCase{"ahead by the debug offset", 0s, 2, false}));

// ---- The link prompt ----

TEST(CloudSavePromptSpacing, GrowsByHalfEachTime) {
    // The interval is 1.5 to the power of the earlier prompts, in days: after three prompts it is
    // 1.5 * 1.5 * 1.5 = 3.375.
    const double expected[] = {1.0, 1.5, 2.25, 3.375};
    for (int retries = 0; retries < 4; ++retries)
        EXPECT_NEAR(CloudSaveManager::PromptIntervalDays(retries), expected[retries], 1e-6) << retries;
}

// Legend: earlier prompts, days since the last one (none: never), whether the trigger task is
// done, and whether the prompt shows.
struct PromptCase {
    int retries;
    std::optional<double> daysAgo;
    bool triggerDone;
    bool shows;
};

class PromptTest : public CloudSaveManagerTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptTest, ShowsPastTheGrowingInterval) {
    const auto& c = GetParam();
    settings->enabled = false;
    player->record.CloudSavePromptRetries = c.retries;
    if (c.daysAgo)
        player->record.LastCloudSavePrompt = std::chrono::floor<std::chrono::milliseconds>(
            clock.UtcNow() - std::chrono::duration_cast<Engine::UtcTime::duration>(
                                 std::chrono::duration<double, std::ratio<86400>>(*c.daysAgo)));
    if (c.triggerDone) tasks->record.CompletedTasksHash.insert("Trigger");
    // Called without loading the world and with cloud saving off: the prompt depends on neither.
    manager->TaskStateChanged();
    // Has to stop the test when the count is wrong, since the lines below read the first question.
    ASSERT_EQ(questions.size(), c.shows ? 1u : 0u);
    if (!c.shows) return;
    EXPECT_EQ(questions[0].Message, "CLOUD_SAVE_MESSAGE");
    // The lowest priority, the opposite of the update request, so that this prompt gives way to
    // other questions.
    EXPECT_EQ(questions[0].Priority, std::numeric_limits<int>::min());
    // Showing the prompt already counts as a try and saves the player's record at once, before an
    // answer is given. Closing the game without answering therefore still lengthens the next
    // interval.
    EXPECT_EQ(player->record.CloudSavePromptRetries, c.retries + 1);
    EXPECT_TRUE(player->record.CloudSavePrompted);
    EXPECT_EQ(player->forced, 1);
    // Declining turns on the settings badge and forces one save of the settings record.
    questions[0].NoCallback();
    EXPECT_TRUE(settingsRecord->record.IsSettingsBadgeEnabled);
    EXPECT_EQ(settingsRecord->forced, 1);
    EXPECT_EQ(events->Count("CloudSaveNo"), 1u);
}

// After three prompts the interval is 3.375 days, so 3.3 days is too early and 3.4 is enough. With
// none counted it is one day, which puts 0.9 and 1.1 on either side. A player never asked waits
// for the trigger task only.
INSTANTIATE_TEST_SUITE_P(Backoff, PromptTest,
                         ::testing::Values(PromptCase{0, std::nullopt, true, true},
                                           PromptCase{0, std::nullopt, false, false}, PromptCase{0, 0.9, true, false},
                                           PromptCase{0, 1.1, true, true}, PromptCase{3, 3.3, true, false},
                                           PromptCase{3, 3.4, true, true}));

// Where "yes" takes the player.
struct ProtectionOptions final : Pebblefen::Data::IProgressProtection {
    void ShowProtectionOptions() override { ++shown; }
    int shown = 0;
};

TEST_F(CloudSaveManagerTest, YesToThePromptShowsWhereThePlayerProtectsTheProgress) {
    auto protection = std::make_shared<ProtectionOptions>();
    protectionOptions = protection;
    // Needed for the manager to receive the options; the settings and tasks changed below are
    // shared and need no new manager.
    MakeManager();
    settings->enabled = false;
    tasks->record.CompletedTasksHash.insert("Trigger");
    manager->TaskStateChanged();
    ASSERT_EQ(questions.size(), 1u);
    questions[0].YesCallback();
    EXPECT_EQ(protection->shown, 1);
    EXPECT_EQ(events->Count("CloudSaveYes"), 1u);
    EXPECT_FALSE(settingsRecord->record.IsSettingsBadgeEnabled) << "only declining sets the badge";
}

TEST_F(CloudSaveManagerTest, NoPromptForALinkedAccountOrWithTheIdentitySettingOff) {
    tasks->record.CompletedTasksHash.insert("Trigger");
    settings->identity = false;
    manager->TaskStateChanged();
    EXPECT_TRUE(questions.empty());
    // Turned back on so that the second half depends on the linked account alone; left off, it
    // would pass whatever the account is.
    settings->identity = true;
    Await(Auth().LinkWithCredential(PlayGames("g-1")));
    manager->TaskStateChanged();
    EXPECT_TRUE(questions.empty());
}

TEST_F(CloudSaveManagerTest, AnEmailSignInAloneProtectsTheProgressToo) {
    tasks->record.CompletedTasksHash.insert("Trigger");
    // No game service is linked here, so the email credential by itself has to hold back the
    // prompt.
    Await(Auth().LinkWithCredential(Backend::EmailAuthProvider::GetCredential("ana@example.com", "pw-12345")));
    manager->TaskStateChanged();
    EXPECT_TRUE(questions.empty());
}

// ---- Formats and telemetry ----

TEST(CloudSaveMetadataNumbers, SinglePrecisionInItsShortestForm) {
    EXPECT_EQ(CloudSaveManager::ShortestFloat(1234.5), "1234.5");
    EXPECT_EQ(CloudSaveManager::ShortestFloat(0), "0");
    // The nearest single-precision value is not exactly 0.1. The shortest text that reads back as
    // the same float is "0.1", without the digits a double would show.
    EXPECT_EQ(CloudSaveManager::ShortestFloat(0.1), "0.1");
    // 16777217 is 2 to the power of 24 plus 1, the first whole number that single precision cannot
    // hold, so it rounds to 16777216.
    EXPECT_EQ(CloudSaveManager::ShortestFloat(16777217.0), "16777216");
}

TEST_F(CloudSaveManagerTest, TheDiskReportNamesLargeSubFoldersByWholeMegabytes) {
    fs::create_directories(SaveFolder() / "small.cache");
    fs::create_directories(SaveFolder() / "big.cache" / "deep");
    // One byte short of a megabyte, so the whole-number division gives 0 and the folder is left
    // out of the report.
    TestSupport::WriteText(SaveFolder() / "small.cache" / "a", std::string(1'048'575, 'x'));
    // Exactly one megabyte, and one folder further down, so the size has to be summed through the
    // nested folders.
    TestSupport::WriteText(SaveFolder() / "big.cache" / "deep" / "b", std::string(1'048'576, 'x'));
    LoadWorld();
    Pebblefen::Framework::Core::EventParameters disk;
    // Keeps the last disk report sent; if there is none, the parameters stay empty and the checks
    // below fail.
    for (const auto& e : events->events)
        if (e.name == "Account" && Param(e.parameters, "Type") == "DiskSpace") disk = e.parameters;
    // The dot in the folder's name becomes an underscore in the parameter: big.cache is reported
    // as big_cache_MB.
    EXPECT_EQ(Param(disk, "big_cache_MB"), "1");
    EXPECT_EQ(Param(disk, "small_cache_MB"), "<none>");
    EXPECT_NE(Param(disk, "FreeMB"), "<none>");
}

}  // namespace
