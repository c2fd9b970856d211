#pragma once
// The save gate between sign-in and content loading: it decides which save data the game starts
// with.
//   - a pending cloud data reset of the player is finished;
//   - the latest cloud save's summary is read (a failure to read it leaves none);
//   - save files the save layer could not read are restored from the cloud (the archive support
//     prepared, else the latest save, else the newest snapshot that holds them all), or else the
//     boot stops on the support message, after the saves were uploaded once for support;
//   - with "IdentityEnabled", a cloud save newer than the sync point, or a restore forced by
//     "ForceCloudRestore", replaces the local saves, unless it comes from a newer app version or
//     the "/snapshot_restore" marker asks to keep them this once;
//   - on the development backend the boot waits at a warning until the player goes on;
//   - with "CloudRestoreEnabled" a restore archive support left is offered.
// A latest restore that can't happen (no cloud save, no network, a failed download) keeps the
// local saves, leaves the sync point and the forced restore for the next boot, and goes on; an
// archive that fails its check counts as synced. A failed support restore from the offer shows
// the error panel with Retry. Afterwards the user-id label shows the player id with the
// backend's project.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/cloud/CloudSaveSync.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/data/SaveRecoveredEvent.h"
#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Data {
class SaveRecoveryBoot;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
class CloudRestoreCommand;
class CloudSaveCommand;
}  // namespace Pebblefen::Framework::Data
namespace Engine {
class IClock;
}

namespace Pebblefen::Startup {

class IBootScreen;

class SaveGateStep final : public IBootStep {
public:
    static constexpr const char* ForceCloudRestoreKey = "ForceCloudRestore";
    static constexpr const char* SupportUploadPrefsKey = "SaveRecoverySupportUpload";
    static constexpr const char* SnapshotRestoreFile = "snapshot_restore";
    static constexpr const char* DevelopmentProjectId = "brisquel-dev";
    static constexpr double SupportUploadTimeoutSeconds = 30;

    using Deps =
        Di::Deps<Engine::Preferences, Backend::IBackendInfo, Framework::Core::LoadTimeTracker, Data::CloudSaveSync,
                 Data::SaveRecoveryBoot, Framework::Data::CloudRestoreCommand, Framework::Data::CloudSaveCommand,
                 IBootSettings, Framework::Core::IAnalyticsProvider, Core::ILocalizedTextProvider,
                 Framework::Data::IFileIO, Async::Scheduler, Engine::Runtime, Engine::IClock>;
    SaveGateStep(std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Backend::IBackendInfo> backend,
                 std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                 std::shared_ptr<Data::CloudSaveSync> sync, std::shared_ptr<Data::SaveRecoveryBoot> recovery,
                 std::shared_ptr<Framework::Data::CloudRestoreCommand> cloudSaveCommand,
                 std::shared_ptr<Framework::Data::CloudSaveCommand> cloudUploadCommand,
                 std::shared_ptr<IBootSettings> settings,
                 std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                 std::shared_ptr<Core::ILocalizedTextProvider> textProvider,
                 std::shared_ptr<Framework::Data::IFileIO> fileIO, std::shared_ptr<Async::Scheduler> scheduler,
                 std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Engine::IClock> clock);

    std::string_view Name() const override { return "SaveGate"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

    // The panels' buttons (the boot screen runs them).
    Async::Task<void> EnvironmentContinue(IBootScreen& screen);
    Async::Task<void> EnvironmentAbort();
    Async::Task<void> RestoreCloudSave(IBootScreen& screen);
    Async::Task<void> CancelCloudSave(IBootScreen& screen);

    // True when the saves were recovered and the boot goes on.
    Async::Task<bool> RecoverUnreadableSave(BootRun& run, Data::CloudSaveSync::Cloud latest);
    // The source that gave usable saves back, or none.
    Async::Task<std::optional<Framework::Data::SaveRecoverySource>> RestoreForRecovery(std::vector<std::string> files);
    Async::Task<void> StopForSupport(BootRun& run, std::vector<std::string> files);
    void SendSaveRecovered(const std::vector<std::string>& files, Framework::Data::SaveRecoverySource source,
                           std::optional<double> ageHours);
    // Consumes the "/snapshot_restore" marker.
    bool GetSnapshotRestore();

private:
    Async::Task<void> RestoreLatest(BootRun& run, Data::CloudSaveSync::Cloud cloudSave);
    void SendAccount(Framework::Core::EventParameters parameters);

    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Backend::IBackendInfo> backend_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
    std::shared_ptr<Data::CloudSaveSync> sync_;
    std::shared_ptr<Data::SaveRecoveryBoot> recovery_;
    std::shared_ptr<Framework::Data::CloudRestoreCommand> cloudSaveCommand_;
    std::shared_ptr<Framework::Data::CloudSaveCommand> cloudUploadCommand_;
    std::shared_ptr<IBootSettings> settings_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Core::ILocalizedTextProvider> textProvider_;
    std::shared_ptr<Framework::Data::IFileIO> fileIO_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Engine::IClock> clock_;
    // Kept for the boot scene's life, across runs of the chain on it.
    bool supportRestoreApplied_ = false;
    bool skipCloudRestore_ = false;
    bool envContinue_ = false;
};

}  // namespace Pebblefen::Startup
