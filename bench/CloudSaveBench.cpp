// Costs of the cloud backup on a save folder like a player's after some days: 25 records, each
// with its version and backup files (75 files, about 90 KB), against the local backend in a
// scratch folder.
//   BM_ZipAndValidate      the archive of the save folder written and checked (no network)
//   BM_VerifiedUpload      a latest upload: zip, check, upload with metadata, verify the stored object
//   BM_Restore             a latest restore: download, check, unpack, swap the save files in
//   BM_GateNothingRestored the boot's save gate when the player has no cloud save and nothing to recover
// "bytes" is the archive's size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "core/ILocalizedTextProvider.h"
#include "data/cloud/CloudSaveSync.h"
#include "data/cloud/SaveRecoveryBoot.h"
#include "framework/core/DefaultServerSettings.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/LoadTimeTracker.h"
#include "framework/data/Cloud.h"
#include "framework/data/CloudRestoreCommand.h"
#include "framework/data/CloudSaveCommand.h"
#include "framework/data/FileIO.h"
#include "framework/data/ZipFile.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/LocalBackend.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "startup/IBootSettings.h"
#include "startup/boot/BootRun.h"
#include "startup/boot/IBootScreen.h"
#include "startup/boot/SaveGateStep.h"
#include "support/Lend.h"

namespace CloudSaveBench {

namespace fs = std::filesystem;

using TestSupport::Lend;

// Times the cloud save paths for one signed-in player against a local backend. Each benchmark
// makes its own World, whose constructor fills a save folder, wires the upload and restore
// commands and signs in before timing starts. The upload, restore and gate loops hand their tasks
// to World::Await, which steps a manual clock and the runtime until the task is done; the archive
// benchmark calls ZipFile directly. The small classes answer with constants or do nothing, so
// settings, texts and screen add next to no work. All Worlds of a process share one scratch
// folder, so only one may live at a time.
class NoAnalytics final : public Pebblefen::Framework::Core::IAnalyticsProvider {
public:
    void SendEvent(std::string_view, const Pebblefen::Framework::Core::EventParameters&) override {}
    void InitSynchronous() override {}
    bool IsReady() const override { return true; }
};

// The framework's fixed settings, ready from the start and with no network status host.
class NoSettings final : public Pebblefen::Framework::Core::DefaultServerSettings {
public:
    bool IsReady() const override { return true; }
    std::string NetworkStatusUrl() override { return {}; }
};

// Apart from readiness, identity and cloud restore are the only switches that answer true; the
// other flags are off and the chances are 0.
class GateSettings final : public Pebblefen::Startup::IBootSettings {
public:
    bool IsReady() const override { return true; }
    bool FirebaseDependencyCheck() override { return false; }
    bool IdentityEnabled() override { return true; }
    bool CloudRestoreEnabled() override { return true; }
    std::string AssetVariant() override { return {}; }
    std::string AssetVersion() override { return {}; }
    // Hands back the caller's default, as if no version had a value of its own. The copy into a
    // string lets the result outlive the view passed in.
    std::string GetSettingForVersion(std::string_view, std::string_view, std::string_view d) override {
        return std::string(d);
    }
    float BootLoadingPriorityChance() override { return 0; }
    float BootGcCollectChance() override { return 0; }
    bool CheckForAssetUpdates() override { return false; }
    bool PerfMonEnabled() override { return false; }
    float PerfMonChance() override { return 0; }
};

// Returns the key itself as the text and drops the format arguments, so no language assets have to
// be loaded first.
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

// Drops whatever it is given, the panels' actions included. A step that showed a panel and waited
// for the player's choice would never get one, so this screen only suits a path that needs no
// answer.
class Screen final : public Pebblefen::Startup::IBootScreen {
public:
    void Status(std::string_view) override {}
    void SetStatusText(std::string) override {}
    void SetProgress(float) override {}
    void SetVersionText(std::string) override {}
    void ShowLastKnownUserId(std::string) override {}
    void ShowConfirmedUserId(std::string) override {}
    void SetUserIdText(std::string) override {}
    void ShowError(Pebblefen::Startup::BootFailure) override {}
    void ShowSupportMessage(std::string) override {}
    void ShowEnvironmentPanel(PanelAction, PanelAction) override {}
    void HideEnvironmentPanel() override {}
    void ShowCloudSavePanel(PanelAction, PanelAction) override {}
    void HideCloudSavePanel() override {}
    void RunChainAgain() override {}
};

// A save folder of 25 records, each with its version file and backup.
void WriteSaveFolder(const fs::path& folder) {
    fs::create_directories(folder);
    // The fixed seed gives the same record sizes on every run, so timings and the "bytes" counter
    // can be compared between runs.
    std::mt19937 random(7);
    for (int r = 0; r < 25; ++r) {
        std::string json =
            "{\"$type\":\"Pebblefen.Data.Record" + std::to_string(r) + "\",\"LastSaveTime\":1800000000000,\"Tiles\":[";
        // 20 to 79 tiles. Each value below has a fixed number of digits, so a tile takes 35
        // characters plus a comma, and a record of 50 tiles comes to about 1.8 KB.
        const int tiles = 20 + static_cast<int>(random() % 60);
        for (int t = 0; t < tiles; ++t)
            json += (t ? "," : "") + std::string("{\"X\":") + std::to_string(random() % 9) +
                    ",\"Y\":" + std::to_string(random() % 7) + ",\"Type\":" + std::to_string(1000 + random() % 40) +
                    ",\"Level\":" + std::to_string(random() % 8) + "}";
        json += "]}";
        // Record 3, for example, becomes Pebblefen.Data.Record30.json, with .backup and .version
        // added to that full name for its two companions.
        const std::string name = "Pebblefen.Data.Record" + std::to_string(r) + "0.json";
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete on disk before anything archives them.
        std::ofstream(folder / name) << json;
        std::ofstream(folder / (name + ".backup")) << json;
        std::ofstream(folder / (name + ".version")) << "1";
    }
}

// A local backend and the cloud commands on a scratch folder, with a signed-in player.
struct World {
    World() {
        // Clears what an earlier run with the same process id may have left, so the server folder
        // starts with no stored save. It has to come before the save files are written, since they
        // live under the same root.
        fs::remove_all(root);
        WriteSaveFolder(saves);
        backend = std::make_unique<Backend::LocalBackend>(root / "server", runtime.Scheduler(), clock,
                                                          Backend::BackendConfig{});
        fileIO = std::make_shared<Pebblefen::Framework::Data::FileIO>(1, saves, runtime.Scheduler());
        // These belong to the backend and the runtime that World holds, so the commands built on
        // them must not be used after World is gone.
        auto storage = Lend(backend->Storage());
        auto auth = Lend(backend->Auth());
        auto scheduler = Lend(runtime.Scheduler());
        upload = std::make_shared<Pebblefen::Framework::Data::CloudSaveCommand>(
            analytics, storage, auth, fileIO, prefs, scheduler, Lend<Engine::IClock>(clock), backend->ProjectId());
        upload->Initialize();
        restore = std::make_shared<Pebblefen::Framework::Data::CloudRestoreCommand>(analytics, storage, auth, fileIO,
                                                                                    scheduler, backend->ProjectId());
        // Signing in comes last because Await needs the running scheduler, and it happens here so
        // that no benchmark counts it in its timed loop.
        Await(backend->Auth().SignInAnonymously());
    }
    ~World() {
        // The folder is deleted last, once the backend that works in root/server is gone.
        fileIO.reset();
        backend.reset();
        fs::remove_all(root);
    }

    // Runs a task to its end from ordinary code. Each turn moves the manual clock by a sixtieth of
    // a second and runs one frame, so a wait on this clock costs frames and no wall time: a
    // one-second wait takes about 60 turns. There is no frame limit, so the task must be one that
    // finishes.
    template <class T>
    void Await(Async::Task<T> task) {
        auto handle = runtime.Scheduler().Start(std::move(task));
        while (!handle.IsDone()) {
            clock.Advance(1.0 / 60);
            runtime.RunFrame();
        }
        handle.Result();
    }

    // The initialisers run in declaration order: root comes before the paths made from it, and the
    // clock before the runtime that takes it. The process id keeps two benchmark programs running
    // at once out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("pebblefen-cloud-bench-" + std::to_string(::getpid()));
    fs::path saves = root / "saves";
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<NoAnalytics> analytics = std::make_shared<NoAnalytics>();
    std::shared_ptr<Engine::Preferences> prefs = std::make_shared<Engine::Preferences>(root / "preferences.json");
    // This and the three below stay null until the constructor body sets them, after the save
    // folder has been written.
    std::unique_ptr<Backend::LocalBackend> backend;
    std::shared_ptr<Pebblefen::Framework::Data::FileIO> fileIO;
    std::shared_ptr<Pebblefen::Framework::Data::CloudSaveCommand> upload;
    std::shared_ptr<Pebblefen::Framework::Data::CloudRestoreCommand> restore;
};

void BM_ZipAndValidate(benchmark::State& state) {
    World world;
    // Listed once, before latest.zip exists in the same folder, so the archive is not among its
    // own inputs.
    const auto files = Pebblefen::Framework::Data::Cloud::ArchiveFiles(world.saves);
    const fs::path archive = world.saves / "latest.zip";
    for (auto _ : state) {
        // Nothing advances the manual clock in this loop, so each pass writes the same files with
        // the same time.
        Pebblefen::Framework::Data::ZipFile::Zip(files, archive, world.clock.UtcNow());
        std::optional<std::string> reason;
        // The check is given the number of files that went in and is part of the measured time.
        if (!Pebblefen::Framework::Data::ZipFile::Validate(archive, static_cast<int>(files.size()), reason))
            state.SkipWithError("invalid archive");
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["bytes"] = static_cast<double>(fs::file_size(archive));
}
BENCHMARK(BM_ZipAndValidate)->Unit(benchmark::kMillisecond);

// Each pass uploads the same unchanged save folder again. The time includes the frames Await runs
// while the task is under way.
void BM_VerifiedUpload(benchmark::State& state) {
    World world;
    for (auto _ : state)
        world.Await(world.upload->SaveToCloud(
            Pebblefen::Framework::Data::CloudSaveCommand::MetadataMap{{"PlayerLevel", "12"}}));
    // The upload has to leave its archive in the save folder for this to work: file_size throws
    // when the file is missing.
    state.counters["bytes"] = static_cast<double>(fs::file_size(world.saves / "latest.zip"));
}
BENCHMARK(BM_VerifiedUpload)->Unit(benchmark::kMillisecond);

void BM_Restore(benchmark::State& state) {
    World world;
    // One upload outside the timed loop gives the restores something to fetch; each pass then
    // restores that same object.
    world.Await(world.upload->SaveToCloud(Pebblefen::Framework::Data::CloudSaveCommand::MetadataMap{}));
    for (auto _ : state) world.Await(world.restore->LatestCloudState());
    state.counters["bytes"] = static_cast<double>(fs::file_size(world.saves / "latest.zip"));
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);

// Nothing is uploaded here, and World began with an emptied server folder, so the gate finds no
// cloud save. The objects below borrow from world, which is declared first and therefore destroyed
// last.
void BM_GateNothingRestored(benchmark::State& state) {
    World world;
    Engine::AppFiles files(world.root / "device");
    auto device = std::make_shared<Engine::DeviceInfo>(files, Engine::AppBuild{"0.1.0", "1"});
    auto storage = Lend(world.backend->Storage());
    auto auth = Lend(world.backend->Auth());
    auto scheduler = Lend(world.runtime.Scheduler());
    auto clock = Lend<Engine::IClock>(world.clock);
    auto sync = std::make_shared<Pebblefen::Data::CloudSaveSync>(
        world.prefs, device, storage, auth, Lend<Backend::IBackendInfo>(*world.backend), scheduler, clock);
    auto recovery = std::make_shared<Pebblefen::Data::SaveRecoveryBoot>(world.prefs, Lend(world.runtime));
    // Load times are read from the manual clock, so they follow the frames Await runs and not the
    // wall clock.
    auto tracker = std::make_shared<Pebblefen::Framework::Core::LoadTimeTracker>(
        world.analytics, std::make_shared<NoSettings>(), [&] { return world.clock.MonotonicSeconds(); },
        Pebblefen::Framework::Core::DeviceReport{}, [] { return 1.0; }, [] { return std::string("1.0"); });
    Texts texts;
    Pebblefen::Startup::SaveGateStep step(world.prefs, Lend<Backend::IBackendInfo>(*world.backend), tracker, sync,
                                          recovery, world.restore, world.upload, std::make_shared<GateSettings>(),
                                          world.analytics, Lend<Pebblefen::Core::ILocalizedTextProvider>(texts),
                                          world.fileIO, scheduler, Lend(world.runtime), clock);
    Screen screen;
    for (auto _ : state) {
        // A new run for each pass keeps anything the step writes into it from reaching the next
        // pass; the step itself is shared by all passes.
        Pebblefen::Startup::BootRun run{screen, "Preloader", {}, {}};
        // The user signed in by World's constructor, put into the run by hand because no earlier
        // boot step runs here.
        run.user = world.backend->Auth().CurrentUser();
        world.Await(step.Run(run));
    }
}
BENCHMARK(BM_GateNothingRestored)->Unit(benchmark::kMicrosecond);

}  // namespace CloudSaveBench
