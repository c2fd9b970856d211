// The boot's save gate: which saves the game starts with. A newer or forced cloud save replaces
// the local ones (never one from a newer app version, never past the snapshot marker, and a
// restore that can't happen keeps them and lets the boot go on); unreadable saves come back from
// the support archive, the latest save or a snapshot that holds them, or the boot stops on the
// support message; the development backend holds the boot at a warning; a support archive is
// offered.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "data/cloud/CloudSaveSync.h"
#include "data/cloud/SaveRecoveryBoot.h"
#include "framework/core/CoreServicesTestSupport.h"
#include "framework/core/LoadTimeTracker.h"
#include "framework/data/CloudRestoreCommand.h"
#include "framework/data/CloudSaveCommand.h"
#include "framework/data/CloudTestSupport.h"
#include "framework/data/RoundTripTime.h"
#include "platform/backend/LocalBackend.h"
#include "platform/backend/LocalStorage.h"
#include "platform/backend/SupportIdentity.h"
#include "platform/engine/DeviceInfo.h"
#include "startup/IBootSettings.h"
#include "startup/boot/BootTestSupport.h"
#include "startup/boot/SaveGateStep.h"
#include "support/QuietLog.h"

namespace {

using namespace CloudTest;
using Pebblefen::Data::CloudSaveSync;
using Pebblefen::Data::SaveRecoveryBoot;
using Pebblefen::Framework::Data::RoundTripTime;
using Pebblefen::Startup::BootFailure;
using Pebblefen::Startup::BootRun;
using Pebblefen::Startup::SaveGateStep;
using Pebblefen::Startup::StepOutcome;
using TestSupport::Lend;

// The boot settings the gate reads: fixed answers apart from the two public switches. The step is
// handed this same shared object, so a test can flip a switch between two runs of the gate without
// another Launch.
class GateSettings final : public Pebblefen::Startup::IBootSettings {
public:
    bool IsReady() const override { return true; }
    bool FirebaseDependencyCheck() override { return false; }
    bool IdentityEnabled() override { return identity; }
    bool CloudRestoreEnabled() override { return cloudRestore; }
    std::string AssetVariant() override { return {}; }
    std::string AssetVersion() override { return {}; }
    // Hands back the caller's own default, as if no setting were stored for any version.
    std::string GetSettingForVersion(std::string_view, std::string_view, std::string_view d) override {
        return std::string(d);
    }
    float BootLoadingPriorityChance() override { return 0; }
    float BootGcCollectChance() override { return 0; }
    bool CheckForAssetUpdates() override { return false; }
    bool PerfMonEnabled() override { return false; }
    float PerfMonChance() override { return 0; }
    bool identity = true;
    bool cloudRestore = false;
};

// Full file names are what the folder, the archives and the unreadable list use. The gate's events
// and upload metadata shorten them: this one is reported as "PlayerState0".
const std::string PlayerFile = "Pebblefen.Data.PlayerState0.json";
const std::string TaskFile = "Pebblefen.Scripts.Data.TaskState0.json";
// Local and Cloud have the same file names with different contents, so one comparison of the whole
// folder tells which set the gate left there, and a half-done restore equals neither.
const Files Local = {{PlayerFile, "local player"}, {TaskFile, "local tasks"}};
const Files Cloud = {{PlayerFile, "cloud player"}, {TaskFile, "cloud tasks"}};

class SaveGateTest : public ::testing::Test {
protected:
    // The order matters: the local saves are on disk before any service starts, Launch makes the
    // backend, and the sign-in needs that backend. The resulting uid is part of each cloud path
    // the helpers below write to.
    SaveGateTest() {
        TestSupport::SetLogQuiet(true);
        WriteFiles(data, Local);
        Launch();
        uid = engine.RunToEnd(backend->Auth().SignInAnonymously())->UserId;
    }
    // The quiet switch is global to the process, so it has to be put back for the tests that run
    // after this one.
    ~SaveGateTest() override { TestSupport::SetLogQuiet(false); }

    // The services of one boot scene over the same folders, as a launch (or the boot scene
    // loaded again) makes them; the app-wide ones (sync state, recovery) are kept unless asked.
    void Launch(Backend::BackendConfig config = {}, bool newProcess = true) {
        // The old step goes before the backend is replaced, because it was built on objects that
        // belong to that backend.
        step.reset();
        backend = std::make_unique<Backend::LocalBackend>(tmp / "server", engine.runtime.Scheduler(), engine.clock,
                                                          std::move(config));
        // A new object over the same file. A value set on the earlier object reaches this one only
        // through the file, so tests that configure a launch set their preferences after calling
        // Launch.
        prefs = std::make_shared<Engine::Preferences>(data / "preferences.json");
        auto storage = Lend(backend->Storage());
        auto auth = Lend(backend->Auth());
        auto scheduler = Lend(engine.runtime.Scheduler());
        auto clock = Lend<Engine::IClock>(engine.clock);
        sync = std::make_shared<CloudSaveSync>(prefs, device, storage, auth, Lend<Backend::IBackendInfo>(*backend),
                                               scheduler, clock);
        // Of the services here, recovery is the one that newProcess decides about; sync and the
        // rest are rebuilt at each Launch. A kept recovery remembers that a cloud attempt was
        // made, and it was built with the earlier Preferences object, so the unreadable list has
        // to be saved to the file before such a relaunch.
        if (newProcess || !recovery) recovery = std::make_shared<SaveRecoveryBoot>(prefs, Lend(engine.runtime));
        restore = std::make_shared<Pebblefen::Framework::Data::CloudRestoreCommand>(analytics, storage, auth, fileIO,
                                                                                    scheduler, backend->ProjectId());
        upload = std::make_shared<Pebblefen::Framework::Data::CloudSaveCommand>(analytics, storage, auth, fileIO, prefs,
                                                                                scheduler, clock, backend->ProjectId());
        upload->Initialize();
        // Load times are read from the engine's simulated clock, so they follow the frames a test
        // runs and not real time.
        auto tracker = std::make_shared<Pebblefen::Framework::Core::LoadTimeTracker>(
            std::make_shared<CoreTest::RecordingAnalytics>(), std::make_shared<CoreTest::FakeCoreServerSettings>(),
            [this] { return engine.clock.MonotonicSeconds(); }, Pebblefen::Framework::Core::DeviceReport{},
            [] { return 1.0; }, [] { return std::string("1.0"); });
        step = std::make_shared<SaveGateStep>(
            prefs, Lend<Backend::IBackendInfo>(*backend), tracker, sync, recovery, restore, upload, settings, analytics,
            Lend<Pebblefen::Core::ILocalizedTextProvider>(texts), fileIO, scheduler, Lend(engine.runtime), clock);
    }
    // Runs the step once on a fresh BootRun. The sign-in step isn't part of these tests, so the
    // user is filled in from the backend directly. The run is a member and outlives this call,
    // because panel actions are pressed after the gate has returned. Calling Gate twice without
    // Launch is a second chain run on the same step and screen.
    std::optional<StepOutcome> Gate() {
        run.emplace(BootRun{screen, "Preloader", {}, {}});
        run->user = backend->Auth().CurrentUser();
        return engine.RunToEnd(step->Run(*run));
    }
    // The player's cloud copy as another installation (or this one) left it.
    Backend::StorageMetadata CloudCopy(const std::string& file, const Bytes& archive,
                                       Backend::StorageMetadata::CustomMap meta) {
        // Each copy is put one minute after the one before, so the order of the calls is the order
        // of the archives' UpdatedTime and two copies can't tie.
        engine.clock.SetUtc(engine.clock.UtcNow() + std::chrono::minutes(1));
        return *engine.RunToEnd(backend->Storage().PutBytes(
            "gs://pebblefen-local.appspot.com/SaveData/" + uid + "/" + file, archive, std::move(meta)));
    }
    // The default version equals the device's own build, "0.1.0", so the version check lets the
    // save through; a test passes "0.2.0" to make it too new. The InstallId differs from this
    // device's, which marks the save as somebody else's.
    Backend::StorageMetadata OtherDeviceSaved(const Files& saves = Cloud, std::string version = "0.1.0") {
        return CloudCopy("latest.zip", ArchiveOf(saves),
                         {{"InstallId", "another-installation"}, {"AppVersion", version}});
    }
    void SupportLeaves(const Bytes& archive) {
        // The archive is put through the server side with a support key, not through the player's
        // storage. The key has to be made in the folder the LocalBackend was opened on, and the
        // path is outside SaveData, so listing the player's saves doesn't show it.
        const std::string key = Backend::SupportIdentity::CreateKey(tmp / "server");
        backend->StorageServer().SupportPut(key, "gs://pebblefen-local.appspot.com/SaveRestore/" + uid + "/restore.zip",
                                            archive);
    }
    // Plays the part of the loader that found files it couldn't read: it stores their names joined
    // by ";" and leaves the files alone. They keep their contents, so Saves() still tells whether
    // the gate replaced them.
    void Unreadable(std::initializer_list<std::string> names) {
        std::string joined;
        for (const auto& f : names) joined += (joined.empty() ? "" : ";") + f;
        prefs->SetString(SaveRecoveryBoot::FilesKey, joined);
        prefs->Save();
    }
    // The matching events in the order they were recorded. The analytics object is kept across
    // launches, so the counts add up over all the boots of one test.
    std::vector<Pebblefen::Framework::Core::EventParameters> Account(const std::string& type) const {
        std::vector<Pebblefen::Framework::Core::EventParameters> found;
        for (const auto& e : analytics->events)
            if (e.name == "Account" && Param(e.parameters, "Type") == type) found.push_back(e.parameters);
        return found;
    }
    std::vector<Pebblefen::Framework::Core::EventParameters> Named(const std::string& name) const {
        std::vector<Pebblefen::Framework::Core::EventParameters> found;
        for (const auto& e : analytics->events)
            if (e.name == name) found.push_back(e.parameters);
        return found;
    }
    // A panel button's action, run to its end.
    void Press(const Pebblefen::Startup::IBootScreen::PanelAction& action) {
        auto handle = engine.runtime.Scheduler().Start(action());
        for (int i = 0; i < 20000 && !handle.IsDone(); ++i) engine.Frames(1);
        ASSERT_TRUE(handle.IsDone());
        handle.Result();
    }
    // The data folder without what the services keep there themselves. Any other file stays in the
    // result, so the comparisons also catch a stray file that a restore leaves behind.
    Files Saves() const {
        Files saves = FolderFiles(data);
        saves.erase("preferences.json");
        saves.erase("device-id");
        std::erase_if(saves, [](const auto& file) { return file.first.ends_with(".zip"); });  // local archives
        return saves;
    }

    // The members are initialised from top to bottom and several use an earlier one: data needs
    // tmp, files needs data, device needs files. They are destroyed the other way round, so the
    // services Launch made go before the engine and the temporary folder they work on.
    TestSupport::TempFolder tmp{"save-gate"};
    fs::path data = tmp / "data";
    BootTest::Engine engine;
    BootTest::RecordingScreen screen;
    BootTest::KeyTexts texts;
    Engine::AppFiles files{data};
    // This build's "0.1.0" is the version a cloud save's AppVersion is measured against.
    std::shared_ptr<Engine::DeviceInfo> device =
        std::make_shared<Engine::DeviceInfo>(files, Engine::AppBuild{"0.1.0", "1"});
    std::shared_ptr<SaveTest::FakeAnalytics> analytics = std::make_shared<SaveTest::FakeAnalytics>();
    // Points the commands' file access at the real data folder, so a restored file lands where
    // Saves() looks.
    std::shared_ptr<SaveTest::FakeFileIO> fileIO = [this] {
        auto io = std::make_shared<SaveTest::FakeFileIO>();
        io->folder = data;
        return io;
    }();
    std::shared_ptr<GateSettings> settings = std::make_shared<GateSettings>();
    std::unique_ptr<Backend::LocalBackend> backend;
    std::shared_ptr<Engine::Preferences> prefs;
    std::shared_ptr<CloudSaveSync> sync;
    std::shared_ptr<SaveRecoveryBoot> recovery;
    std::shared_ptr<Pebblefen::Framework::Data::CloudRestoreCommand> restore;
    std::shared_ptr<Pebblefen::Framework::Data::CloudSaveCommand> upload;
    std::shared_ptr<SaveGateStep> step;
    std::optional<BootRun> run;
    std::string uid;
};

// ---- The latest restore ----

TEST_F(SaveGateTest, NoCloudSaveAndNothingToRecoverGoesOnWithTheLocalSaves) {
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    EXPECT_EQ(Saves(), Local);
    EXPECT_EQ(screen.statuses.back(), "CHECK_CLOUD_SAVE");
    EXPECT_EQ(screen.userIdText, uid + " pebblefen-local");
    // With no cloud save there is no time to record, so the gate must not invent a sync point.
    EXPECT_TRUE(prefs->GetString("LastSaveDate").empty());
}

TEST_F(SaveGateTest, ANewerCloudSaveReplacesTheLocalSavesAndBecomesTheSyncPoint) {
    const auto stored = OtherDeviceSaved();
    // One millisecond before the cloud save is enough to make it newer, so the times must keep at
    // least millisecond precision on their way through the preferences.
    prefs->SetString("LastSaveDate", RoundTripTime::Format(stored.UpdatedTime - std::chrono::milliseconds(1)));
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    EXPECT_EQ(Saves(), Cloud);
    // The sync point is the cloud save's own UpdatedTime, not the time of the restore. The same
    // save is then no longer newer at the next boot.
    EXPECT_EQ(prefs->GetString("LastSaveDate"), RoundTripTime::Format(stored.UpdatedTime));
    EXPECT_EQ(Named("CloudRestoreLatest").size(), 1u);
}

TEST_F(SaveGateTest, TheSameInstantAsTheSyncPointIsNoNewerSave) {
    const auto stored = OtherDeviceSaved();
    // The comparison is strict: with equal times the save counts as already synced. Were equality
    // enough, each boot would restore the same save over newer local progress.
    prefs->SetString("LastSaveDate", RoundTripTime::Format(stored.UpdatedTime));
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    EXPECT_EQ(Saves(), Local);
}

TEST_F(SaveGateTest, AForcedRestoreOfANotNewerSaveRestoresItOnceAndReportsIt) {
    const auto stored = OtherDeviceSaved();
    // With equal times the save isn't newer, so the flag alone can cause the restore.
    prefs->SetString("LastSaveDate", RoundTripTime::Format(stored.UpdatedTime));
    prefs->SetInt("ForceCloudRestore", 1);
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    EXPECT_EQ(Saves(), Cloud);
    // The default of -1 tells a stored 0 from a missing key: the flag has been written back, so
    // the next boot doesn't force again.
    EXPECT_EQ(prefs->GetInt("ForceCloudRestore", -1), 0);
    const auto forced = Account("ForceCloudRestore");
    ASSERT_EQ(forced.size(), 1u);
    EXPECT_EQ(Param(forced[0], "Id"), uid);
}

TEST_F(SaveGateTest, ASaveFromANewerAppVersionIsNotRestoredAndTheSyncPointStays) {
    OtherDeviceSaved(Cloud, "0.2.0");
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    EXPECT_EQ(Saves(), Local);
    // The refused save isn't marked as synced. It is still a candidate at a later boot, which is
    // why the event comes again below and why an updated app can take it.
    EXPECT_TRUE(prefs->GetString("LastSaveDate").empty());
    const auto newer = Account("CloudRestoreNewerVersion");
    ASSERT_EQ(newer.size(), 1u);
    EXPECT_EQ(Param(newer[0], "Value"), "0.2.0");
    Launch();
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    EXPECT_EQ(Account("CloudRestoreNewerVersion").size(), 2u) << "the same at the next boot";
}

// The device switched accounts and the player has not chosen whose progress stays: nothing of
// the new account's comes down on its own, until the switch ends with the cloud's progress.
TEST_F(SaveGateTest, AnOpenAccountSwitchKeepsTheLocalSavesUntilThePlayerTakesTheCloudsOwn) {
    const auto stored = OtherDeviceSaved();
    // Both reasons for a restore hold here, a newer save and the force flag, so the open switch is
    // the one thing that keeps the local files.
    prefs->SetString("LastSaveDate", RoundTripTime::Format(stored.UpdatedTime - std::chrono::hours(1)));
    prefs->SetInt("ForceCloudRestore", 1);
    CloudSaveSync::OpenAccountSwitch(*prefs, "the-player-before");
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    EXPECT_EQ(Saves(), Local) << "neither the newer save nor a forced restore";
    EXPECT_TRUE(CloudSaveSync::IsAccountSwitchOpen(*prefs));

    prefs->SetInt("ForceCloudRestore", 0);
    // Now neither reason holds: the flag is 0 and the sync point is an hour past the cloud save.
    // The restore that follows can come only from the way the switch was ended.
    prefs->SetString("LastSaveDate", RoundTripTime::Format(stored.UpdatedTime + std::chrono::hours(1)));
    // This goes through the current sync object, before Launch replaces it. What it records has to
    // reach the preferences for the new services to see it.
    sync->EndAccountSwitch(true);  // the player took the cloud's progress
    Launch();
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    EXPECT_EQ(Saves(), Cloud) << "restored even though it is older than the last sync";
    EXPECT_FALSE(CloudSaveSync::IsAccountSwitchOpen(*prefs));
}

TEST_F(SaveGateTest, TheSnapshotMarkerKeepsTheLocalSavesOnceAndIsConsumed) {
    OtherDeviceSaved();
    // The cloud save above would otherwise be restored; the file's presence tells the gate that
    // the local saves were put there on purpose.
    TestSupport::WriteText(data / "snapshot_restore", "");
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    EXPECT_EQ(Saves(), Local);
    // The marker has to go once it is used, or it would hold back the cloud saves of later boots
    // as well.
    EXPECT_FALSE(fs::exists(data / "snapshot_restore"));
}

TEST_F(SaveGateTest, WithTheIdentitySettingOffNothingIsRestoredAndAForcedRestoreWaits) {
    settings->identity = false;
    OtherDeviceSaved();
    prefs->SetInt("ForceCloudRestore", 1);
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    EXPECT_EQ(Saves(), Local);
    // The request isn't used up by a boot that couldn't act on it, so it is still there for one
    // with the setting on.
    EXPECT_EQ(prefs->GetInt("ForceCloudRestore"), 1);
}

// Legend: a latest restore that can't happen, and what the gate leaves behind.
struct FailedRestoreCase {
    const char* legend;
    bool cloudSave;                // the player has a latest cloud save
    bool forced;                   // "ForceCloudRestore" was 1
    // A key into BackendConfig::operations; null leaves every operation working.
    const char* failingOperation;  // the backend operation that fails, or null
    // 0 where the request is settled, as when there is no cloud save to fetch; 1 where a read
    // failed and a later boot can try again.
    int forceAfterwards;           // "ForceCloudRestore" after the gate
};

// SaveGateTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FailedRestoreTest : public SaveGateTest, public ::testing::WithParamInterface<FailedRestoreCase> {};

TEST_P(FailedRestoreTest, KeepsTheLocalSavesLeavesTheSyncPointAndGoesOn) {
    const auto& c = GetParam();
    Backend::BackendConfig config;
    // The entry holds a delay in seconds, an error message and an error code: the operation fails
    // half a second after it is called.
    if (c.failingOperation) config.operations[c.failingOperation] = {0.5, "offline", -1};
    // The configuration is given to the backend when it is made, so the relaunch comes first. The
    // operations that fail are reads, so the upload in the next line still goes through.
    Launch(config);
    if (c.cloudSave) OtherDeviceSaved();
    if (c.forced) prefs->SetInt("ForceCloudRestore", 1);
    EXPECT_EQ(Gate(), StepOutcome::Continue) << c.legend;
    EXPECT_EQ(Saves(), Local) << c.legend;
    EXPECT_TRUE(prefs->GetString("LastSaveDate").empty()) << c.legend;
    // The unforced case expects 0 although the test never sets the key, and a missing key would
    // read as -1. The gate therefore writes the flag in that case too.
    EXPECT_EQ(prefs->GetInt("ForceCloudRestore", -1), c.forceAfterwards) << c.legend;
    // A failed restore is no reason to stop: the player sees no error panel and plays on with the
    // local saves.
    EXPECT_TRUE(screen.errors.empty()) << c.legend;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRestoreTest,
    ::testing::Values(FailedRestoreCase{"forced, no cloud save", false, true, nullptr, 0},
                      FailedRestoreCase{"forced, the summary can't be read", true, true,
                                        Backend::Operations::GetMetadata, 1},
                      FailedRestoreCase{"forced, the download fails", true, true, Backend::Operations::Download, 1},
                      FailedRestoreCase{"newer, the download fails", true, false, Backend::Operations::Download, 0}));

TEST_F(SaveGateTest, AnInvalidLatestArchiveIsMarkedSyncedAndTheBootGoesOn) {
    const auto stored = CloudCopy("latest.zip", ToBytes("not a zip"), {{"InstallId", "x"}});
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    EXPECT_EQ(Saves(), Local);
    // Unlike a failed download, which leaves the sync point empty, a broken archive is recorded as
    // seen. Fetching it again would give the same bytes, so the next boot doesn't take it for a
    // newer save.
    EXPECT_EQ(prefs->GetString("LastSaveDate"), RoundTripTime::Format(stored.UpdatedTime));
    EXPECT_EQ(Named("CloudRestoreInvalid").size(), 1u);
}

// ---- Unreadable saves ----

TEST_F(SaveGateTest, UnreadableSavesComeFromTheNewestArchiveThatHoldsThemAll) {
    // The latest archive lacks the player's record; the older snapshot has everything.
    CloudCopy("Snapshot1.zip", ArchiveOf(Cloud), {});
    // Put after the snapshot, so it is the newer of the two. It does hold the one file listed as
    // unreadable below, and is still passed over because PlayerFile is missing from it.
    const auto latest = OtherDeviceSaved({{TaskFile, "cloud tasks"}});
    Unreadable({TaskFile});
    // The snapshot was put a minute before the latest save, so at the gate it is about 3 h 1 min
    // old, or 3.02 hours, which the event gives as "3.0".
    engine.clock.SetUtc(engine.clock.UtcNow() + std::chrono::hours(3));
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    EXPECT_EQ(Saves(), Cloud);
    EXPECT_FALSE(recovery->IsPending());
    EXPECT_TRUE(recovery->CloudAttempted());
    // The sync point is the latest save's time although the files came from the older snapshot.
    // With the snapshot's own time, the incomplete latest save would count as newer at the next
    // boot and replace what was just recovered.
    EXPECT_EQ(prefs->GetString("LastSaveDate"), RoundTripTime::Format(latest.UpdatedTime));
    const auto recovered = Named("SaveRecovered");
    ASSERT_EQ(recovered.size(), 1u);
    EXPECT_EQ(Param(recovered[0], "State"), "TaskState0");
    EXPECT_EQ(Param(recovered[0], "Source"), "CloudSnapshot");
    EXPECT_EQ(Param(recovered[0], "Reason"), "Unreadable");
    EXPECT_EQ(Param(recovered[0], "AgeHours"), "3.0");
}

TEST_F(SaveGateTest, TheSupportArchiveComesFirst) {
    OtherDeviceSaved();
    SupportLeaves(ArchiveOf({{PlayerFile, "from support"}}));
    Unreadable({PlayerFile});
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    // TaskFile is gone: a restore replaces the whole set of saves and doesn't merge the archive
    // into the local files. The latest cloud save isn't laid over it either.
    EXPECT_EQ(Saves(), (Files{{PlayerFile, "from support"}}));
    EXPECT_EQ(Param(Named("SaveRecovered").at(0), "Source"), "Support");
}

TEST_F(SaveGateTest, NoUsableArchiveStopsForSupportAndUploadsTheSavesOnce) {
    Unreadable({PlayerFile, TaskFile});
    EXPECT_EQ(Gate(), StepOutcome::Stop);
    EXPECT_EQ(screen.supportMessages, std::vector<std::string>{"SAVE_RECOVERY_SUPPORT_MESSAGE:" + uid});
    const auto unrecoverable = Account("SaveUnrecoverable");
    ASSERT_EQ(unrecoverable.size(), 1u);
    EXPECT_EQ(Param(unrecoverable[0], "Value"), "PlayerState0,TaskState0");
    // The stored list of names is what a later boot compares with. The same set isn't uploaded
    // again.
    EXPECT_EQ(prefs->GetString(SaveGateStep::SupportUploadPrefsKey), "PlayerState0,TaskState0");
    auto archives = *engine.RunToEnd(backend->Storage().List("gs://pebblefen-local.appspot.com/SaveData/" + uid));
    // Nothing else was put in the player's folder, so this one archive is the gate's own upload of
    // the unreadable files.
    ASSERT_EQ(archives.size(), 1u);
    EXPECT_EQ(archives[0].CustomMetadata, (Backend::StorageMetadata::CustomMap{
                                              {"Reason", "SaveRecovery"}, {"Unreadable", "PlayerState0,TaskState0"}}));
    // The local files stay where they are, so support can still work with them after the boot has
    // stopped.
    EXPECT_EQ(Saves(), Local);

    // This launch makes a new recovery object, so the remembered upload can come only from the
    // preferences.
    Launch();  // the next launch, the same unreadable set
    EXPECT_EQ(Gate(), StepOutcome::Stop);
    EXPECT_EQ(engine.RunToEnd(backend->Storage().List("gs://pebblefen-local.appspot.com/SaveData/" + uid))->size(), 1u)
        << "uploaded once";
}

TEST_F(SaveGateTest, ASecondUnreadableSaveInOneProcessGoesStraightToSupport) {
    OtherDeviceSaved();
    Unreadable({PlayerFile});
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    EXPECT_EQ(Saves(), Cloud);
    // The first recovery worked, so the old files are put back and listed as unreadable again to
    // stage a second failure.
    WriteFiles(data, Local);
    Unreadable({PlayerFile});
    // The cloud save is still there and would serve as well as before. The kept recovery object,
    // which has already made its attempt, is what sends the boot to support.
    Launch({}, false);  // the boot scene again, the same process
    EXPECT_EQ(Gate(), StepOutcome::Stop);
    EXPECT_EQ(Saves(), Local) << "no restore attempt";
    EXPECT_EQ(screen.supportMessages.size(), 1u);
}

// ---- Panels ----

TEST_F(SaveGateTest, TheDevelopmentBackendHoldsTheBootUntilThePlayerGoesOn) {
    Backend::BackendConfig config;
    config.projectId = "brisquel-dev";
    Launch(config);
    // The relaunch opened the backend under another project id, so the account is taken from it
    // again.
    uid = engine.RunToEnd(backend->Auth().SignInAnonymously())->UserId;
    run.emplace(BootRun{screen, "Preloader", {}, {}});
    run->user = backend->Auth().CurrentUser();
    // Started by hand instead of through Gate(), which would wait for the step's end while the
    // step waits for a button.
    auto gate = engine.runtime.Scheduler().Start(step->Run(*run));
    // Many frames with no press: the warning doesn't close by itself in that time.
    engine.Frames(600);
    ASSERT_FALSE(gate.IsDone());
    ASSERT_TRUE(screen.environmentShown);
    Press(screen.environmentContinue);
    // The press ends in its own task; the waiting gate needs a frame or so to notice it and
    // finish.
    engine.Frames(2);
    ASSERT_TRUE(gate.IsDone());
    EXPECT_EQ(gate.Result(), StepOutcome::Continue);
    EXPECT_FALSE(screen.environmentShown);

    // The screen still holds the action after the gate has ended. Quitting shows only as a request
    // on the engine's runtime.
    Press(screen.environmentQuit);
    EXPECT_TRUE(engine.runtime.QuitRequested());
}

TEST_F(SaveGateTest, ASupportArchiveIsOfferedRestoredAndNotOfferedOrOverriddenAgain) {
    settings->cloudRestore = true;
    const auto latest = OtherDeviceSaved();
    SupportLeaves(ArchiveOf({{PlayerFile, "from support"}}));
    // With the identity setting off the latest save can't be what stops the gate, so the Stop
    // below is the offer's.
    settings->identity = false;  // the newer latest save alone would not be restored
    // Showing the offer ends this run of the chain. The buttons do their work later and then ask
    // the screen for a new run.
    EXPECT_EQ(Gate(), StepOutcome::Stop);
    ASSERT_TRUE(screen.cloudSaveShown);

    // Switched on again so that the latest save could be restored in the second run; otherwise the
    // last check would prove nothing.
    settings->identity = true;
    Press(screen.cloudRestore);
    EXPECT_FALSE(screen.cloudSaveShown);
    EXPECT_EQ(Saves(), (Files{{PlayerFile, "from support"}}));
    // The latest save's time is recorded, although the files came from support. That save then no
    // longer counts as newer and can't replace them.
    EXPECT_EQ(prefs->GetString("LastSaveDate"), RoundTripTime::Format(latest.UpdatedTime));
    // The recording screen just counts the request; the test makes the second run itself by
    // calling Gate().
    EXPECT_EQ(screen.chainRunsAsked, 1);

    EXPECT_EQ(Gate(), StepOutcome::Continue) << "the chain's second run on the same screen";
    EXPECT_EQ(Saves(), (Files{{PlayerFile, "from support"}})) << "no latest restore after a support restore";
}

TEST_F(SaveGateTest, CancellingTheOfferRunsTheChainAgainWithoutIt) {
    settings->cloudRestore = true;
    SupportLeaves(ArchiveOf({{PlayerFile, "from support"}}));
    EXPECT_EQ(Gate(), StepOutcome::Stop);
    Press(screen.cloudCancel);
    EXPECT_EQ(screen.chainRunsAsked, 1);
    // The archive is still on the server and the step is the same object, so it is the cancelled
    // offer that lets this run go past it.
    EXPECT_EQ(Gate(), StepOutcome::Continue);
    EXPECT_EQ(Saves(), Local);
}

TEST_F(SaveGateTest, AFailedSupportRestoreShowsTheErrorPanelWithRetry) {
    settings->cloudRestore = true;
    SupportLeaves(ToBytes("damaged"));
    EXPECT_EQ(Gate(), StepOutcome::Stop);
    Press(screen.cloudRestore);
    // Comparing the whole vector also checks that the error was shown just once.
    EXPECT_EQ(screen.errors, std::vector<BootFailure>{BootFailure::SaveRestore});
    // No new chain run is asked for: the boot stays at the error panel until the player chooses.
    EXPECT_EQ(screen.chainRunsAsked, 0);
    EXPECT_EQ(Saves(), Local);
}

}  // namespace
