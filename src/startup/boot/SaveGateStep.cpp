/*
 * Decides which saves the game starts with, before later boot steps run. Run first finishes a
 * pending cloud deletion, then reads the latest cloud save and either recovers unreadable files,
 * restores the latest save or leaves the local ones alone. After that it may wait on the
 * development panel or stop on the panel for a support archive. The panel callbacks run after that
 * stop, set a member flag and start the chain again, and the flags keep the second pass from
 * repeating the same choice. Preferences carry the decisions that must outlast a launch.
 */
#include "startup/boot/SaveGateStep.h"

#include <algorithm>
#include <system_error>

#include "core/ILocalizedTextProvider.h"
#include "core/PebblefenEvents.h"
#include "data/cloud/SaveRecoveryBoot.h"
#include "data/records/PlayerState.h"
#include "framework/core/Guid.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/LoadTimeTracker.h"
#include "framework/data/CloudRestoreCommand.h"
#include "framework/data/CloudSaveCommand.h"
#include "framework/data/DataReset.h"
#include "framework/data/IFileIO.h"
#include "framework/data/RecordType.h"
#include "framework/data/RoundTripTime.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IBackendInfo.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "startup/IBootSettings.h"
#include "startup/boot/BootRun.h"
#include "startup/boot/IBootScreen.h"

namespace Pebblefen::Startup {

namespace fs = std::filesystem;
using Data::CloudSaveSync;
using Data::SaveRecoveryBoot;
using Engine::Log;
using Framework::Data::SaveRecoverySource;

namespace {

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : std::string(separator)) + part;
    return text;
}

// Needs a non-null pointer, since rethrowing a null exception_ptr is undefined; the callers test
// theirs first. The rethrow is what gives access to the message.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

}  // namespace

SaveGateStep::SaveGateStep(
    std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Backend::IBackendInfo> backend,
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker, std::shared_ptr<CloudSaveSync> sync,
    std::shared_ptr<SaveRecoveryBoot> recovery, std::shared_ptr<Framework::Data::CloudRestoreCommand> cloudSaveCommand,
    std::shared_ptr<Framework::Data::CloudSaveCommand> cloudUploadCommand, std::shared_ptr<IBootSettings> settings,
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
    std::shared_ptr<Core::ILocalizedTextProvider> textProvider, std::shared_ptr<Framework::Data::IFileIO> fileIO,
    std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Engine::Runtime> runtime,
    std::shared_ptr<Engine::IClock> clock)
    : preferences_(std::move(preferences)),
      backend_(std::move(backend)),
      loadTimeTracker_(std::move(loadTimeTracker)),
      sync_(std::move(sync)),
      recovery_(std::move(recovery)),
      cloudSaveCommand_(std::move(cloudSaveCommand)),
      cloudUploadCommand_(std::move(cloudUploadCommand)),
      settings_(std::move(settings)),
      analyticsProvider_(std::move(analyticsProvider)),
      textProvider_(std::move(textProvider)),
      fileIO_(std::move(fileIO)),
      scheduler_(std::move(scheduler)),
      runtime_(std::move(runtime)),
      clock_(std::move(clock)) {}

void SaveGateStep::SendAccount(Framework::Core::EventParameters parameters) {
    analyticsProvider_->SendEvent(Core::ToString(Core::PebblefenEvents::Account), parameters);
}

Async::Task<StepOutcome> SaveGateStep::Run(BootRun& run) {
    const std::string userId = run.UserId();
    loadTimeTracker_->StartEvent("CloudSave");
    // Named first: g++ 12 destroys a capturing lambda made inside a co_await expression twice.
    auto sync = sync_;
    Framework::Data::DataReset::CloudDeleter deleteCloudSaves = [sync](const std::string&) {
        return sync->DeleteAll();
    };
    // Comes before GetLatest, so that cloud saves deleted here are not found and restored further
    // down.
    co_await Framework::Data::DataReset::FinishCloud(*preferences_, userId, deleteCloudSaves);

    // G1, G2: the latest cloud save, if it can be read.
    run.screen.Status("CHECK_CLOUD_SAVE");
    Log::Info("Check for cloud save");
    CloudSaveSync::Cloud cloudSave;
    // An empty cloudSave can mean that there is none or that the read failed. This flag tells the
    // two apart, which decides below whether a forced restore is finished or still due.
    bool cloudUnknown = false;
    try {
        cloudSave = co_await sync_->GetLatest();
    } catch (const std::exception& e) {
        Log::Exception(e, "Bootstrap.CheckCloudSave");
        cloudUnknown = true;
    }

    // G3 to G5: what this boot would restore.
    const bool newer = sync_->IsNewerThanLastSync(cloudSave);
    Log::Info(std::string("Cloud newer state exists: ") + (newer ? "True" : "False"));
    // The call deletes its marker file, so it must run once per pass. It is made even when no
    // restore is wanted, which uses the marker up in this boot.
    const bool snapshot = GetSnapshotRestore();
    // A newer cloud save is reason enough to restore, so the forced value is left at 0 here;
    // RestoreLatest reads the stored value itself.
    const int forced = newer ? 0 : preferences_->GetInt(ForceCloudRestoreKey, 0);
    // An account switch left open: the player has not chosen yet, and is asked in the game.
    const bool switchOpen = CloudSaveSync::IsAccountSwitchOpen(*preferences_);
    if (switchOpen && (newer || forced > 0))
        Log::Info("An account switch is open: this device's progress stays until the player chooses");
    // supportRestoreApplied_ is set when the player has just restored a support archive and the
    // chain runs again; without it the latest cloud save could overwrite that archive's saves.
    const bool wanted = (newer || forced > 0) && !supportRestoreApplied_ && !switchOpen;

    // Recovery is tested first and does not depend on the identity setting, the snapshot marker or
    // an open account switch: none of those choices matters while local files cannot be read.
    if (recovery_->IsPending()) {
        // G6: saves the save layer could not read.
        preferences_->SetInt(ForceCloudRestoreKey, 0);
        preferences_->Save();
        // On false, the error panel or the support message is already on screen, so the boot only
        // has to stop.
        if (!co_await RecoverUnreadableSave(run, cloudSave)) co_return StepOutcome::Stop;
    } else if (wanted && settings_->IdentityEnabled() && !snapshot) {
        // This branch changes neither the forced key nor the sync point, so the next boot comes to
        // the same check, and an updated app can then restore the save.
        if (sync_->IsFromNewerVersion(cloudSave)) {
            // G7: kept until this app is updated.
            const std::string version = cloudSave->Get("AppVersion").value_or("");
            Log::Info("Cloud save is from newer version " + version + ", not restoring");
            SendAccount({{"Type", "CloudRestoreNewerVersion"}, {"Value", version}});
        } else if (!cloudSave) {
            // A forced restore with nothing to restore: with no cloud save it is done; when the
            // cloud could not be read it waits for the next boot.
            Log::Info(cloudUnknown ? "Cloud save unknown, the forced restore waits for the next boot"
                                   : "No cloud save to restore");
            if (!cloudUnknown) {
                preferences_->SetInt(ForceCloudRestoreKey, 0);
                preferences_->Save();
            }
        } else {
            // G8
            co_await RestoreLatest(run, cloudSave);
        }
    }

    // G9: the development backend.
    if (backend_->ProjectId() == DevelopmentProjectId) {
        run.screen.ShowEnvironmentPanel([this, &screen = run.screen] { return EnvironmentContinue(screen); },
                                        [this] { return EnvironmentAbort(); });
        // Only EnvironmentContinue sets this flag. After an abort the wait goes on until the
        // requested quit takes effect.
        auto continued = [this] { return envContinue_; };
        co_await scheduler_->WaitUntil(continued);
    }

    // G10: a restore archive support prepared.
    if (settings_->CloudRestoreEnabled()) {
        const bool exists = co_await cloudSaveCommand_->RestoreFileExists();
        // skipCloudRestore_ is set by CancelCloudSave; without this test the repeated chain would
        // stop at the same panel again.
        if (exists && !skipCloudRestore_) {
            IBootScreen& screen = run.screen;
            screen.ShowCloudSavePanel([this, &screen] { return RestoreCloudSave(screen); },
                                      [this, &screen] { return CancelCloudSave(screen); });
            // This stop is not a failure: both panel callbacks can start the chain again once the
            // player has chosen.
            co_return StepOutcome::Stop;
        }
    }

    loadTimeTracker_->EndEvent("CloudSave");
    run.screen.SetUserIdText(userId + " " + backend_->ProjectId());
    co_return StepOutcome::Continue;
}

// Replaces the local saves with the latest cloud save and moves the sync point, or leaves both as
// they are when the restore fails for a reason that may pass.
Async::Task<void> SaveGateStep::RestoreLatest(BootRun& run, CloudSaveSync::Cloud cloudSave) {
    const std::string userId = run.UserId();
    // Read again from preferences because the caller's value is 0 whenever the cloud save is
    // newer, even if a forced restore is stored too.
    const int forced = preferences_->GetInt(ForceCloudRestoreKey, 0);
    if (forced >= 1) SendAccount({{"Type", "ForceCloudRestore"}, {"Id", userId}});
    // Cleared and saved before the restore starts, so an app that dies midway does not force it
    // again at each launch. A caught failure puts the old value back: a stored 2 becomes 0 here
    // and 2 again below.
    preferences_->SetInt(ForceCloudRestoreKey, 0);
    preferences_->Save();
    std::error_code ec;
    // The error_code overload keeps a missing or undeletable file from throwing and ending the
    // boot step.
    fs::remove(fileIO_->SaveFolder() / "latest.zip", ec);
    Log::Info("Cloud - Restoring LATEST cloud save file for " + userId);
    std::exception_ptr failure;
    bool invalid = false;
    // The two handlers separate lasting from passing failures. An invalid archive would fail the
    // same way next time, so it still counts as synced below; anything else leaves the sync point
    // alone.
    try {
        co_await cloudSaveCommand_->LatestCloudState();
    } catch (const Framework::Data::InvalidDataException& e) {
        Log::Exception(e, "Bootstrap.RestoreLatest");
        invalid = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // No archive after all, no network, a failed download: the local saves stay (a restore
        // changes all of them or none), the sync point stays, and a forced restore is tried
        // again at the next boot.
        Log::Error("Cloud - the latest cloud save could not be restored, keeping the local saves: " +
                   Describe(failure));
        if (forced >= 1) {
            preferences_->SetInt(ForceCloudRestoreKey, forced);
            preferences_->Save();
        }
        co_return;
    }
    if (invalid) Log::Warning("Cloud - the latest cloud save is not a valid archive; marked synced");
    // Also runs for an invalid archive, which would otherwise look newer than the last sync at
    // every boot and be downloaded again.
    sync_->MarkSynced(cloudSave);
}

// Returns true only when a usable save was restored. Every false comes after something has been
// shown to the player.
Async::Task<bool> SaveGateStep::RecoverUnreadableSave(BootRun& run, CloudSaveSync::Cloud latest) {
    const auto files = recovery_->UnreadableFiles();
    Log::Info("Recovering unreadable save files " + Joined(files, ", ") + ", cloud attempted " +
              (recovery_->CloudAttempted() ? "True" : "False"));
    // With a cloud attempt already on record, no second one is made. This keeps a save that stays
    // unreadable after a restore from sending the boot round in circles.
    if (recovery_->CloudAttempted()) {
        co_await StopForSupport(run, files);
        co_return false;
    }
    // Together these hold three outcomes: a source means restored, no source without a failure
    // means nothing usable was found, and a failure means an exception cut the search short. The
    // first continues, the second goes to support and the third shows the error panel.
    std::optional<SaveRecoverySource> source;
    bool failed = false;
    try {
        source = co_await RestoreForRecovery(files);
        if (source) {
            // The latest cloud save is marked even if an older snapshot or a support archive was
            // restored, so that the next boot does not take it for newer and replace the recovered
            // saves.
            sync_->MarkSynced(latest);
            recovery_->Recovered();
            // Forgets the last support upload, so that a later loss of the same states is uploaded
            // again.
            preferences_->DeleteKey(SupportUploadPrefsKey);
            preferences_->Save();
        }
    } catch (const std::exception& e) {
        Log::Exception(e, "Bootstrap.RecoverUnreadableSave");
        failed = true;
    }
    // Tested before source, because an exception from the bookkeeping above can leave source set.
    if (failed) {
        run.screen.ShowError(BootFailure::SaveRestore);
        co_return false;
    }
    if (source) co_return true;
    co_await StopForSupport(run, files);
    co_return false;
}

// Tries the support archive first and then the cloud saves in the order ListSaves gives them. An
// invalid archive only moves the search on; other exceptions go up to RecoverUnreadableSave, which
// shows the error panel.
Async::Task<std::optional<SaveRecoverySource>> SaveGateStep::RestoreForRecovery(std::vector<std::string> files) {
    if (co_await cloudSaveCommand_->RestoreFileExists()) {
        bool invalid = false;
        try {
            co_await cloudSaveCommand_->RestoreCloudState();
        } catch (const Framework::Data::InvalidDataException& e) {
            Log::Exception(e, "Bootstrap.RestoreForRecovery");
            invalid = true;
        }
        if (!invalid) {
            SendSaveRecovered(files, SaveRecoverySource::Support, std::nullopt);
            co_return SaveRecoverySource::Support;
        }
    }
    // A candidate is asked for the unreadable files and also for the player state, so that a save
    // without the player's main record is not accepted.
    std::vector<std::string> required = files;
    required.push_back(Framework::Data::RecordTypeOf<Data::PlayerState>().fullName + "0.json");
    // The player state may itself be one of the unreadable files; it would then be listed twice,
    // and this loop keeps the first entry and the order.
    std::vector<std::string> unique;
    for (const auto& name : required)
        if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(name);

    const auto candidates = co_await cloudSaveCommand_->ListSaves();
    for (const auto& candidate : candidates) {
        // The first candidate that restores ends the search, so later ones are never tried.
        if (co_await cloudSaveCommand_->TryRestore(candidate, unique)) {
            const auto source =
                candidate.IsLatest() ? SaveRecoverySource::CloudLatest : SaveRecoverySource::CloudSnapshot;
            SendSaveRecovered(files, source, candidate.AgeHours(clock_->UtcNow()));
            co_return source;
        }
    }
    co_return std::nullopt;
}

void SaveGateStep::SendSaveRecovered(const std::vector<std::string>& files, SaveRecoverySource source,
                                     std::optional<double> ageHours) {
    // Sends one event per file: three unreadable files give three events with the same source and
    // age. The age is empty for a support archive.
    for (const auto& file : files)
        Framework::Data::SaveRecoveredEvent::Send(analyticsProvider_.get(), SaveRecoveryBoot::StateName(file), source,
                                                  Framework::Data::SaveRecoveryReason::Unreadable, ageHours);
}

Async::Task<void> SaveGateStep::StopForSupport(BootRun& run, std::vector<std::string> files) {
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(SaveRecoveryBoot::StateName(file));
    // This string is the event value, the upload's "Unreadable" field and the stored key compared
    // below, so a change to its format also makes a state already uploaded count as new.
    const std::string states = Joined(names, ",");
    Log::Error("No usable save for " + states + ", stopping for support");
    SendAccount({{"Type", "SaveUnrecoverable"}, {"Value", states}});

    // Limits the upload to one per set of states. With "A,B" stored, another boot that fails on
    // "A,B" skips it, while one that fails on "A" uploads again. The event above is sent each
    // time.
    if (preferences_->GetString(SupportUploadPrefsKey) != states) {
        std::exception_ptr failure;
        try {
            auto upload = cloudUploadCommand_->SaveToCloud(Framework::Core::Guid::NewGuid(),
                                                           {{"Reason", "SaveRecovery"}, {"Unreadable", states}});
            const auto user = co_await scheduler_->WithRealTimeout(std::move(upload), SupportUploadTimeoutSeconds);
            // An empty result means the time ran out. Throwing here sends a timeout down the same
            // path as a failed upload.
            if (!user) throw std::runtime_error("Support save upload timed out after 30 seconds");
            // Stored only after the upload has finished, so a failure or timeout leaves the old
            // value and the next boot tries again.
            preferences_->SetString(SupportUploadPrefsKey, states);
            preferences_->Save();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) Log::Error("Support save upload failed; the next boot uploads again: " + Describe(failure));
    }
    run.screen.ShowSupportMessage(
        textProvider_->GetFormattedLocalString("SAVE_RECOVERY_SUPPORT_MESSAGE", run.UserId()));
}

bool SaveGateStep::GetSnapshotRestore() {
    const fs::path marker = fileIO_->SaveFolder() / SnapshotRestoreFile;
    std::error_code ec;
    // An error while looking for the marker counts as no marker, so the normal restore rules
    // apply.
    if (!fs::exists(marker, ec)) return false;
    Log::Info("Cloud Snapshot Restore");
    fs::remove(marker, ec);
    return true;
}

Async::Task<void> SaveGateStep::EnvironmentContinue(IBootScreen& screen) {
    // Run is still suspended on this flag and resumes once its predicate sees it; nothing is
    // restarted here.
    envContinue_ = true;
    screen.HideEnvironmentPanel();
    co_return;
}

Async::Task<void> SaveGateStep::EnvironmentAbort() {
    runtime_->RequestQuit(0);
    co_return;
}

// Called from the panel after Run has already returned Stop, so it cannot return a step result: it
// ends in the error panel or in a new run of the chain.
Async::Task<void> SaveGateStep::RestoreCloudSave(IBootScreen& screen) {
    screen.HideCloudSavePanel();
    bool failed = false;
    try {
        co_await cloudSaveCommand_->RestoreCloudState();
    } catch (const std::exception& e) {
        Log::Exception(e, "Bootstrap.RestoreCloudSave");
        failed = true;
    }
    if (failed) {
        // The local saves are as they were; Retry boots again and offers the archive again.
        screen.ShowError(BootFailure::SaveRestore);
        co_return;
    }
    // Set only after the archive has been restored, so a failed attempt does not block the normal
    // cloud restore.
    supportRestoreApplied_ = true;
    CloudSaveSync::Cloud cloud;
    bool unread = false;
    try {
        cloud = co_await sync_->GetLatest();
    } catch (const std::exception& e) {
        Log::Exception(e, "Bootstrap.RestoreCloudSave");
        unread = true;
    }
    // The repeated chain compares the cloud with the last sync, so the sync point has to move
    // first. With a readable cloud save that save is marked; with none, or after a failed read,
    // the current UTC time is stored as the last save date.
    if (cloud && !unread) {
        sync_->MarkSynced(cloud);
    } else {
        preferences_->SetString(CloudSaveSync::LastSaveDateKey,
                                Framework::Data::RoundTripTime::Format(clock_->UtcNow()));
        preferences_->Save();
    }
    screen.RunChainAgain();
}

Async::Task<void> SaveGateStep::CancelCloudSave(IBootScreen& screen) {
    // Kept in memory and not in preferences, so the refusal does not outlast this launch. The
    // archive itself is left untouched.
    skipCloudRestore_ = true;
    screen.RunChainAgain();
    co_return;
}

}  // namespace Pebblefen::Startup
