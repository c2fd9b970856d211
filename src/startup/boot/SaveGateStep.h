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

namespace Pebblefen::Scripts::System {
class SaveRecoveryBoot;
}
namespace TeskCore::Storage {
class CloudRestoreCommand;
class CloudSaveCommand;
}  // namespace TeskCore::Storage
namespace Engine {
class IClock;
}

namespace Pebblefen::Boot {

class IBootScreen;

class SaveGateStep final : public IBootStep {
public:
    static constexpr const char* ForceCloudRestoreKey = "ForceCloudRestore";
    static constexpr const char* SupportUploadPrefsKey = "SaveRecoverySupportUpload";
    static constexpr const char* SnapshotRestoreFile = "snapshot_restore";
    static constexpr const char* DevelopmentProjectId = "brisquel-dev";
    static constexpr double SupportUploadTimeoutSeconds = 30;

    using Deps = Di::Deps<Engine::Preferences, Backend::IBackendInfo, Tesk::Core::Time::LoadTimeTracker,
                          Scripts::System::CloudSaveSync, Scripts::System::SaveRecoveryBoot,
                          TeskCore::Storage::CloudRestoreCommand, TeskCore::Storage::CloudSaveCommand, IBootSettings,
                          Tesk::Core::Analytics::IAnalyticsProvider, Tesk::Core::Util::Locale::ILocalizedTextProvider,
                          Tesk::Core::Save::IFileIO, Async::Scheduler, Engine::Runtime, Engine::IClock>;
    SaveGateStep(std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Backend::IBackendInfo> backend,
                 std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker,
                 std::shared_ptr<Scripts::System::CloudSaveSync> sync,
                 std::shared_ptr<Scripts::System::SaveRecoveryBoot> recovery,
                 std::shared_ptr<TeskCore::Storage::CloudRestoreCommand> cloudSaveCommand,
                 std::shared_ptr<TeskCore::Storage::CloudSaveCommand> cloudUploadCommand,
                 std::shared_ptr<IBootSettings> settings,
                 std::shared_ptr<Tesk::Core::Analytics::IAnalyticsProvider> analyticsProvider,
                 std::shared_ptr<Tesk::Core::Util::Locale::ILocalizedTextProvider> textProvider,
                 std::shared_ptr<Tesk::Core::Save::IFileIO> fileIO, std::shared_ptr<Async::Scheduler> scheduler,
                 std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Engine::IClock> clock);

    std::string_view Name() const override { return "SaveGate"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

    // The panels' buttons (the boot screen runs them).
    Async::Task<void> EnvironmentContinue(IBootScreen& screen);
    Async::Task<void> EnvironmentAbort();
    Async::Task<void> RestoreCloudSave(IBootScreen& screen);
    Async::Task<void> CancelCloudSave(IBootScreen& screen);

    // True when the saves were recovered and the boot goes on.
    Async::Task<bool> RecoverUnreadableSave(BootRun& run, Scripts::System::CloudSaveSync::Cloud latest);
    // The source that gave usable saves back, or none.
    Async::Task<std::optional<Tesk::Core::Save::SaveRecoverySource>> RestoreForRecovery(std::vector<std::string> files);
    Async::Task<void> StopForSupport(BootRun& run, std::vector<std::string> files);
    void SendSaveRecovered(const std::vector<std::string>& files, Tesk::Core::Save::SaveRecoverySource source,
                           std::optional<double> ageHours);
    // Consumes the "/snapshot_restore" marker.
    bool GetSnapshotRestore();

private:
    Async::Task<void> RestoreLatest(BootRun& run, Scripts::System::CloudSaveSync::Cloud cloudSave);
    void SendAccount(Tesk::Core::Analytics::EventParameters parameters);

    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Backend::IBackendInfo> backend_;
    std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker_;
    std::shared_ptr<Scripts::System::CloudSaveSync> sync_;
    std::shared_ptr<Scripts::System::SaveRecoveryBoot> recovery_;
    std::shared_ptr<TeskCore::Storage::CloudRestoreCommand> cloudSaveCommand_;
    std::shared_ptr<TeskCore::Storage::CloudSaveCommand> cloudUploadCommand_;
    std::shared_ptr<IBootSettings> settings_;
    std::shared_ptr<Tesk::Core::Analytics::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Tesk::Core::Util::Locale::ILocalizedTextProvider> textProvider_;
    std::shared_ptr<Tesk::Core::Save::IFileIO> fileIO_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Engine::IClock> clock_;
    // Kept for the boot scene's life, across runs of the chain on it.
    bool supportRestoreApplied_ = false;
    bool skipCloudRestore_ = false;
    bool envContinue_ = false;
};

}  // namespace Pebblefen::Boot
