/*
 * Runs cloud saving from trigger to upload, together with the questions that can stop it. World
 * load, the minute tick and a risen task count all lead to CheckCloudSave, which asks
 * CanOverwriteCloud about the cloud copy before SaveNow uploads. IsDisabled, isConflictShown_,
 * isUpdateRequired_ and isSaving_ are the shared gates: while one is set, a new check ends at
 * once. Other callbacks can run while a coroutine waits, so the first three are tested again after
 * the cloud read and after the retry delay. Initialize must be called first, as it connects the
 * world, timer and pause triggers.
 */
#include "data/cloud/CloudSaveManager.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <typeindex>

#include "accounts/LinkProviderCommand.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/CurrencyType.h"
#include "data/GameData.h"
#include "data/cloud/ICloudSaveSettings.h"
#include "data/cloud/IProgressProtection.h"
#include "data/cloud/ISaveConflictPrompt.h"
#include "data/cloud/IWorldLoaded.h"
#include "data/cloud/SaveRecoveryBoot.h"
#include "data/records/PlayerState.h"
#include "data/records/SettingsState.h"
#include "data/records/TaskState.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/IPlayerSessionData.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/StorePage.h"
#include "framework/data/CloudSaveCommand.h"
#include "framework/data/CloudSaves.h"
#include "framework/data/ISaveManager.h"
#include "framework/data/RoundTripTime.h"
#include "framework/ui/PopupDialogView.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IStorage.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/SpriteLibrary.h"

namespace Pebblefen::Data {

namespace fs = std::filesystem;
using Engine::Log;
using Framework::Data::RoundTripTime;
using Framework::Ui::QuestionPopupView;

namespace {

// The game's analytics events of this policy, by their member names.
constexpr const char* CloudSaveEvent = "CloudSave";
// Several reports share this event and are told apart by their "Type" parameter: the conflict and
// its two answers, a newer cloud version, and disk space.
constexpr const char* AccountEvent = "Account";
constexpr const char* BatteryLevelEvent = "BatteryLevel";
constexpr const char* TimeErrorEvent = "TimeError";
constexpr const char* CloudSavePromptEvent = "CloudSavePrompt";
constexpr const char* CloudSaveYesEvent = "CloudSaveYes";
constexpr const char* CloudSaveNoEvent = "CloudSaveNo";

using Framework::Data::SaveTime;

// Rethrowing is the only standard way to look inside an exception_ptr. The typeid of the caught
// reference names the dynamic type, so a derived exception is not reported as plain
// std::exception.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return Engine::ShortTypeName(std::type_index(typeid(e))) + " " + e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Fractional hours from a saved time to `now`; "never" is infinitely long ago.
double HoursSince(SaveTime time, Engine::UtcTime now) {
    // Tested before the conversion, because scaling and subtracting the smallest time can
    // overflow. Infinity makes the first link prompt and the first snapshot count as due.
    if (time == SaveTime::min()) return std::numeric_limits<double>::infinity();
    const auto then = Engine::UtcTime(std::chrono::duration_cast<Engine::UtcTime::duration>(time.time_since_epoch()));
    return std::chrono::duration<double, std::ratio<3600>>(now - then).count();
}

}  // namespace

// Services is filled by position, so this list must follow the order of its members and not that
// of the parameters: protection comes before linkProvider there, but after it here. Without
// AppFiles the data folder is an empty path.
CloudSaveManager::CloudSaveManager(
    std::shared_ptr<ICloudSaveSettings> settings, std::shared_ptr<Framework::Data::CloudSaveCommand> cloudSaveCommand,
    std::shared_ptr<CloudSaveSync> sync, std::shared_ptr<SaveRecoveryBoot> recovery,
    std::shared_ptr<IWorldLoaded> worldLoaded,
    std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>> player,
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks,
    std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::SettingsState>> settingsRecord,
    std::shared_ptr<Framework::Core::IPlayerSessionData> session,
    std::shared_ptr<Framework::Core::IntervalTimers> timers,
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
    std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
    std::shared_ptr<Core::ILocalizedTextProvider> texts, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Backend::IAuthentication> auth, std::shared_ptr<Backend::IStorage> storage,
    std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<Engine::IClock> clock, std::shared_ptr<Engine::IUrlOpener> urlOpener,
    std::shared_ptr<Engine::SpriteLibrary> sprites, std::shared_ptr<Data::GameData> gameData,
    std::shared_ptr<Engine::AppFiles> files, std::shared_ptr<Accounts::LinkProviderCommand> linkProvider,
    Di::Optional<IProgressProtection> protection, Di::Optional<ISaveConflictPrompt> conflictPrompt,
    Di::Optional<Framework::Core::ICoreServerSettings> serverSettings)
    : CloudSaveManager(Services{std::move(settings),
                                std::move(cloudSaveCommand),
                                std::move(sync),
                                std::move(recovery),
                                std::move(worldLoaded),
                                std::move(player),
                                std::move(tasks),
                                std::move(settingsRecord),
                                std::move(session),
                                std::move(timers),
                                std::move(lifecycle),
                                std::move(time),
                                std::move(analytics),
                                std::move(texts),
                                std::move(signals),
                                std::move(auth),
                                std::move(storage),
                                std::move(runtime),
                                std::move(scheduler),
                                std::move(clock),
                                std::move(urlOpener),
                                sprites,
                                gameData,
                                files ? files->PersistentDataPath() : fs::path(),
                                protection.Shared(),
                                std::move(linkProvider),
                                conflictPrompt.Shared(),
                                serverSettings.Shared()}) {}

// Refuses to start without a required service, so the methods use those pointers unchecked.
// Sprites, game data, protection, conflict prompt and server settings may be null, and each use of
// them tests for that.
CloudSaveManager::CloudSaveManager(Services services) : s_(std::move(services)) {
    if (!s_.settings || !s_.cloudSaveCommand || !s_.sync || !s_.recovery || !s_.worldLoaded || !s_.player ||
        !s_.tasks || !s_.settingsRecord || !s_.session || !s_.timers || !s_.lifecycle || !s_.time || !s_.analytics ||
        !s_.texts || !s_.signals || !s_.auth || !s_.storage || !s_.runtime || !s_.scheduler || !s_.clock ||
        !s_.urlOpener || !s_.linkProvider)
        throw std::invalid_argument("CloudSaveManager is missing one of the services it needs");
}

CloudSaveManager::~CloudSaveManager() { Dispose(); }

// The callbacks capture a bare `this`, so each one registered here has to be removed in Dispose
// before the object goes away.
void CloudSaveManager::Initialize() {
    const double timeout = s_.settings->CloudSaveTimeoutSeconds();
    s_.storage->SetMaxUploadRetryTime(timeout);
    s_.storage->SetMaxOperationRetryTime(timeout);
    worldLoadedSubscription_ = s_.worldLoaded->OnWorldLoaded([this] { WorldLoaded(); });
    minuteListener_ = s_.timers->AddOnOneMinute([this] { OneMinute(); });
    pauseListener_ = s_.lifecycle->AddOnApplicationPaused([this](bool isPaused) { ApplicationPaused(isPaused); });
}

// Can run more than once, for example from the container and then from the destructor: exchange
// leaves each listener id at 0, which means not registered. It stops new triggers but does not
// cancel routines already started.
void CloudSaveManager::Dispose() {
    worldLoadedSubscription_ = {};
    if (minuteListener_) s_.timers->RemoveOnOneMinute(std::exchange(minuteListener_, 0));
    if (pauseListener_) s_.lifecycle->RemoveOnApplicationPaused(std::exchange(pauseListener_, 0));
}

// Ties the routine to alive_, which goes with this object, because the coroutines started here use
// `this` after they resume.
void CloudSaveManager::Start(Async::Task<void> task, const char* name) {
    s_.scheduler->Start(std::move(task), Async::Lifetime(alive_), name);
}

void CloudSaveManager::Send(std::string_view event, Framework::Core::EventParameters parameters) {
    s_.analytics->Invoke(event, parameters);
}

// ---- When ----

void CloudSaveManager::WorldLoaded() {
    // Once the first delay has passed, later world loads are ignored, so neither the recovery step
    // nor the delayed first save is repeated.
    if (isWorldLoaded_) return;
    s_.recovery->Completed();
    Start(AfterWorldLoaded(), "cloud save after the world loaded");
}

Async::Task<void> CloudSaveManager::AfterWorldLoaded() {
    // The flag is set only after the delay. Until then CheckCloudSave returns at once, so a minute
    // tick or a finished task cannot bring the first save forward.
    co_await s_.scheduler->Delay(FIRST_SAVE_DELAY_SECONDS);
    isWorldLoaded_ = true;
    co_await CheckCloudSave();
}

// The tick is only a chance to save; CheckCloudSave itself applies the configured interval.
void CloudSaveManager::OneMinute() { Start(CheckCloudSave(), "cloud save check"); }

// Does two separate jobs: it starts a save check when the completed count has grown, then decides
// whether to show the link prompt. The second part runs even if the count did not change.
void CloudSaveManager::TaskStateChanged() {
    if (IsDisabled) return;
    auto& player = s_.player->Data();
    const auto& completed = s_.tasks->Data().CompletedTasksHash;
    // completedTasks_ starts at 0 in each instance, so the first call with any finished task also
    // starts a check. The interval still applies, so finishing tasks quickly does not cause an
    // upload for each one.
    if (completed.size() > completedTasks_) {
        completedTasks_ = completed.size();
        Start(CheckCloudSave(), "cloud save after a task");
    }
    if (!s_.settings->IdentityEnabled() || IsLinked()) return;
    if (!completed.contains(s_.settings->CloudSavePromptTrigger())) return;
    const double days = HoursSince(player.LastCloudSavePrompt, s_.clock->UtcNow()) / 24;
    // The comparison is strict: after one earlier prompt the spacing is 1.5 days, so 36 hours
    // exactly is still too early and the prompt waits a little longer.
    if (!(days > PromptIntervalDays(player.CloudSavePromptRetries))) return;

    Send(CloudSavePromptEvent);
    QuestionPopupView::ShowSignal prompt;
    prompt.Message = s_.texts->GetLocalString("CLOUD_SAVE_MESSAGE");
    prompt.YesButtonText = s_.texts->GetLocalString("CLOUD_SAVE_YES");
    prompt.NoButtonText = s_.texts->GetLocalString("CLOUD_SAVE_NO");
    prompt.YesCallback = [this] { CloudSaveYes(); };
    prompt.NoCallback = [this] { CloudSaveNo(); };
    prompt.Icon = Icon(&Data::GameData::DefaultPortrait);
    prompt.Priority = std::numeric_limits<int>::min();
    s_.signals->Fire(prompt);
    // The prompt is recorded when it is shown, not when it is answered. A player who ends the game
    // with the question open still waits for the next, longer interval. The time is floored to
    // milliseconds to match the saved field.
    player.LastCloudSavePrompt = std::chrono::floor<std::chrono::milliseconds>(s_.clock->UtcNow());
    ++player.CloudSavePromptRetries;
    player.CloudSavePrompted = true;
    s_.player->ForceSave();
}

// Each earlier prompt multiplies the wait by 1.5: with 3 retries it is 1.0 * 1.5^3 = 3.375 days.
double CloudSaveManager::PromptIntervalDays(int retries) {
    return RETRY_INTERVAL_DAYS * std::pow(BACKOFF_FACTOR, static_cast<float>(retries));
}

// Without a protection service the answer is only reported to analytics. Nothing is marked as
// linked here; IsLinked decides that anew at the next task change.
void CloudSaveManager::CloudSaveYes() {
    Send(CloudSaveYesEvent);
    // Where the player links an account.
    if (s_.protection) s_.protection->ShowProtectionOptions();
}

// Declining turns on the settings badge and saves that at once.
void CloudSaveManager::CloudSaveNo() {
    s_.settingsRecord->Data().IsSettingsBadgeEnabled = true;
    s_.settingsRecord->ForceSave();
    Send(CloudSaveNoEvent);
}

// A durable sign-in (the platform's or an e-mail) protects the progress; any other provider
// does not.
bool CloudSaveManager::IsLinked() const { return s_.linkProvider->IsLinked(); }

// ---- The periodic check ----

Async::Task<void> CloudSaveManager::CheckCloudSave() {
    // A check that finds any gate closed ends silently, which lets the triggers call it freely.
    // isSaving_ matters here because an upload can outlast the minute between ticks.
    if (IsDisabled || isConflictShown_ || isUpdateRequired_ || isSaving_ || !isWorldLoaded_) co_return;
    UpdateMetadata();
    Log::Info("Cloud save check");
    if (!s_.settings->CloudSaveEnabled()) co_return;
    // Before the first save of the session nothing is measured: the time since "never" overflows.
    if (lastCloudSave_ != Engine::UtcTime::min()) {
        const double minutes =
            std::chrono::duration<double, std::ratio<60>>(s_.clock->UtcNow() - lastCloudSave_).count();
        // Strictly more than the interval has to pass. lastCloudSave_ lives in memory only, so the
        // first check of a new instance skips this test.
        if (!(minutes > s_.settings->CloudSaveIntervalMinutes())) co_return;
    }

    // Set before the first co_await, so a second check started while this one waits turns back at
    // the gate above.
    isSaving_ = true;
    // Failures are carried out of the handlers as exception_ptr, because C++ does not allow
    // co_await inside a catch block and the retry has to wait.
    std::exception_ptr failure;
    try {
        Log::Info("Cloud Save");
        Send(BatteryLevelEvent, {{"Value", "-1"}});  // the platform does not know its battery level
        SendDiskSpace();
        for (int attempt = 1;; ++attempt) {
            std::exception_ptr attemptFailure;
            try {
                // A false answer also leaves the loop: the player has been asked something or a
                // gate has closed, so it is neither a failure nor worth a retry. The cloud copy is
                // read again on each attempt, since it may have changed during the delay.
                if (co_await CanOverwriteCloud()) co_await SaveNow();
                break;
            } catch (...) {
                attemptFailure = std::current_exception();
            }
            // With SAVE_ATTEMPTS at 2, the first failure is reported as "Retry" and waits 5
            // seconds. The second is rethrown to the outer handler and reported as "Failure".
            if (attempt >= SAVE_ATTEMPTS) std::rethrow_exception(attemptFailure);
            const std::string reason = Describe(attemptFailure);
            Log::Warning("Cloud save attempt " + std::to_string(attempt) + " failed, retrying: " + reason);
            Send(CloudSaveEvent, {{"Type", "Retry"}, {"Reason", reason}});
            co_await s_.scheduler->Delay(SAVE_RETRY_DELAY_SECONDS);
            // A resume check can open a conflict or an update prompt during the delay. The retry
            // is then dropped without an error message, so it cannot upload over an open question.
            if (IsDisabled || isConflictShown_ || isUpdateRequired_) break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached on success, refusal and failure alike, because the outer handler catches everything.
    // If it stayed set, no later check would get past the first line.
    isSaving_ = false;
    // When the main upload failed, lastCloudSave_ has not moved, so the next minute tick may try
    // again.
    if (failure) {
        const std::string reason = Describe(failure);
        Log::Exception("Cloud save failed: " + reason, "CloudSaveManager.CheckCloudSave");
        Send(CloudSaveEvent, {{"Type", "Failure"}, {"Reason", reason}});
        ShowMessage("CLOUD_SAVE_ERROR_TITLE", "CLOUD_SAVE_CONNECTION_ERROR_MESSAGE");
    }
}

// Returns false in two situations: a gate closed during the read, or the copy led to a prompt. A
// failed read throws instead, so an unknown cloud state is never taken as permission. With
// identity off the copy is not read at all.
Async::Task<bool> CloudSaveManager::CanOverwriteCloud() {
    if (!s_.settings->IdentityEnabled()) co_return true;
    const auto cloud = co_await s_.sync->GetLatest();
    // GetLatest may take a while, and a parallel resume check may already have shown a prompt.
    // Testing again avoids asking the same question twice.
    if (IsDisabled || isConflictShown_ || isUpdateRequired_) co_return false;
    // This comes before the conflict tests, so the player is not offered a choice about progress
    // written by a newer app version.
    if (s_.sync->IsFromNewerVersion(cloud)) {
        ShowUpdateRequired(*cloud);
        co_return false;
    }
    if (s_.sync->HasOpenAccountSwitch()) {
        // The game ended while the player chose between this device's progress and the account's:
        // asked again, whoever wrote the cloud copy. With none there is nothing to choose.
        if (cloud) {
            Log::Info("An account switch was left open, asking again");
            ShowConflict(*cloud);
            co_return false;
        }
        // No cloud copy exists, so the pending choice is closed in favour of this device and the
        // upload may go on.
        s_.sync->EndAccountSwitch(false);
    }
    // Last of the tests, for a copy written by another installation. The dereference below counts
    // on an empty cloud result giving false here.
    if (s_.sync->IsChangedElsewhere(cloud)) {
        ShowConflict(*cloud);
        co_return false;
    }
    co_return true;
}

// Uploads without looking at the cloud copy first, so callers must have run CanOverwriteCloud or
// hold the player's decision to overwrite. Upload errors pass through to the caller.
Async::Task<void> CloudSaveManager::SaveNow() {
    UpdateMetadata();  // every upload describes the progress it carries, as of now
    co_await s_.cloudSaveCommand->SaveToCloud(s_.session->Metadata());
    // Set after the main upload but before the snapshot, so a failed main upload does not start a
    // new interval, while a failed snapshot does not undo the save time.
    lastCloudSave_ = s_.clock->UtcNow();

    const std::string saved = s_.sync->LastSyncText();
    if (!saved.empty()) {
        const auto savedAt = RoundTripTime::Parse(saved);
        // Compares the sync time with the game's clock and warns only if that clock is ahead: a
        // sync at 10:00 read at 10:31 warns, at 10:30 exactly it does not. A clock set through the
        // time modifiers is left out, as it differs on purpose.
        if (savedAt && s_.settings->ServerDateWarning() && s_.time->Now() - *savedAt > std::chrono::minutes(30) &&
            s_.time->ModifierHours() == 0 && s_.time->ModifierMinutes() == 0) {
            Send(TimeErrorEvent);
            ShowMessage("CLOUD_SAVE_ERROR_TITLE", "CLOUD_SAVE_DATE_ERROR_MESSAGE");
        }
    }
    Send(CloudSaveEvent, {{"Type", "Success"}, {"Value", saved}});

    // The rolling snapshot, at most once per 24 hours; the number moves on before the upload,
    // so a failed one leaves its slot for the next.
    auto& player = s_.player->Data();
    if (HoursSince(player.LastCloudSnapshot, s_.clock->UtcNow()) > 24) {
        // Numbers run from 1 to SnapshotCount and wrap: with seven slots, 6 becomes 7 and 7
        // becomes 1, which replaces the oldest snapshot.
        player.CloudSnapshotNumber = player.CloudSnapshotNumber + 1 > Framework::Data::CloudSaves::SnapshotCount
                                         ? 1
                                         : player.CloudSnapshotNumber + 1;
        co_await s_.cloudSaveCommand->SaveToCloud(Framework::Data::CloudSaves::SnapshotName(player.CloudSnapshotNumber),
                                                  s_.session->Metadata());
        // Written only after the upload succeeded. If it throws, the snapshot stays due and the
        // next SaveNow tries it under the following number.
        player.LastCloudSnapshot = std::chrono::floor<std::chrono::milliseconds>(s_.clock->UtcNow());
    }
}

// The cast to float comes first, so the text has only the digits single precision needs: 0.1 stays
// "0.1". to_chars ignores the locale and picks the shorter notation, so 100000 becomes "1e+05".
// Whole numbers above 16777216 may be rounded.
std::string CloudSaveManager::ShortestFloat(double value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<float>(value));
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

// Builds the map from scratch each time, so no value from an earlier upload stays behind. A
// currency the player has never held counts as 0.
void CloudSaveManager::UpdateMetadata() {
    const auto& player = s_.player->Data();
    auto balance = [&](CurrencyType type) {
        const auto it = player.Currencies.find(type);
        return ShortestFloat(it == player.Currencies.end() ? 0.0 : it->second);
    };
    CloudSaveSync::MetadataMap map;
    map["PlayerLevel"] = std::to_string(player.XpLevel);
    map["CoinBalance"] = balance(CurrencyType::Coins);
    map["GemBalance"] = balance(CurrencyType::Gems);
    map["PlayTime"] = ShortestFloat(player.TotalPlayTimeSeconds);
    map["TasksCompleted"] = std::to_string(s_.tasks->Data().CompletedTasksHash.size());
    // The writer's fields must be added before the map is moved into the session, because uploads
    // and the conflict prompt read the session's copy.
    s_.sync->AddWriterMetadata(map);
    s_.session->SetMetadata(std::move(map));
}

// ---- The prompts ----

std::string CloudSaveManager::Summary(const CloudSaveSync::MetadataMap& metadata) const {
    auto get = [&](const char* key) {
        const auto it = metadata.find(key);
        return it == metadata.end() ? std::string("?") : it->second;
    };
    // "level 7, saved 06:46" (the time of day, UTC, to the minute)
    std::string saved = get("SavedUtc");
    // In the round-trip form "2024-05-01T06:46:...", position 11 is the first digit of the hour,
    // and five characters give "06:46". Text that does not parse is shown as it is, so a missing
    // time appears as "?".
    if (const auto at = RoundTripTime::Parse(saved)) saved = RoundTripTime::Format(*at).substr(11, 5);
    return "level " + get("PlayerLevel") + ", saved " + saved;
}

void CloudSaveManager::ShowConflict(const CloudSaveSync::CloudSaveInfo& cloud) {
    Log::Info("Cloud save changed on another device (" + cloud.Get("Platform").value_or("") + " " +
              cloud.Get("AppVersion").value_or("") + "), asking player");
    // Closes the gate before the question appears, so checks and resumes cannot upload or ask
    // again. Only a successful ConflictChooseLocal opens it.
    isConflictShown_ = true;
    Send(AccountEvent, {{"Type", "CloudSaveConflict"}, {"Value", cloud.Get("Platform").value_or("Unknown")}});
    CloudSaveSync::MetadataMap remote = cloud.Metadata;
    // A copy without its own save time gets the storage object's update time, so the player still
    // has something to compare.
    if (!remote.contains("SavedUtc")) remote["SavedUtc"] = RoundTripTime::Format(cloud.Updated);

    conflictRemote_ = remote;
    AskConflict();
}

// Separate from ShowConflict so the question can be asked again after a failed upload, from the
// stored conflictRemote_ and without a second analytics event. Both forms of the prompt share the
// same two callbacks.
void CloudSaveManager::AskConflict() {
    auto chooseLocal = [this] { Start(ConflictChooseLocal(), "cloud save conflict: this device"); };
    auto chooseRemote = [this] { ConflictChooseRemote(); };
    if (s_.conflictPrompt) {
        s_.conflictPrompt->ShowSaveConflict(conflictRemote_, s_.session->Metadata(), chooseLocal, chooseRemote);
        return;
    }
    // Without the save-conflict popup: a plain question with both summaries.
    QuestionPopupView::ShowSignal question;
    question.Message = "Keep this device's progress?\n\nThis device: " + Summary(s_.session->Metadata()) +
                       "\nCloud: " + Summary(conflictRemote_);
    question.YesButtonText = "This device";
    question.NoButtonText = "Cloud";
    question.YesCallback = chooseLocal;
    question.NoCallback = chooseRemote;
    s_.signals->Fire(question);
}

// Calls SaveNow directly and skips CanOverwriteCloud, which would refuse while the conflict is
// open; the player has just agreed to replace the cloud copy.
Async::Task<void> CloudSaveManager::ConflictChooseLocal() {
    Send(AccountEvent, {{"Type", "CloudSaveConflictLocal"}});
    UpdateMetadata();
    std::exception_ptr failure;
    try {
        co_await SaveNow();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        // Both steps wait for the upload: the gate opens for later checks, and the account switch
        // ends with this device's progress kept.
        isConflictShown_ = false;
        s_.sync->EndAccountSwitch(false);
        co_return;
    }
    // The choice counts only once the upload is done: until then the conflict stays open (no
    // check or automatic save replaces anything), and the player may try again or choose again.
    Log::Exception("Keeping this device's progress failed: " + Describe(failure),
                   "CloudSaveManager.ConflictChooseLocal");
    QuestionPopupView::ShowSignal error;
    error.Message = "Error\n\nThis device's progress could not be saved to the cloud. Please try again.";
    error.YesButtonText = "Retry";
    error.NoButtonText = "Back";
    error.YesCallback = [this] { Start(ConflictChooseLocal(), "cloud save conflict: this device again"); };
    error.NoCallback = [this] { AskConflict(); };
    error.Icon = Icon(&Data::GameData::DefaultPortrait);
    s_.signals->Fire(error);
}

void CloudSaveManager::ConflictChooseRemote() {
    Send(AccountEvent, {{"Type", "CloudSaveConflictRemote"}});
    // The switch is closed before the restart, so the next check does not find it open and ask
    // again. isConflictShown_ stays set, which keeps this instance from uploading the progress the
    // player has just given up.
    s_.sync->EndAccountSwitch(true);
    s_.signals->Fire(Framework::Ui::PopupDialogView::ShowPopupSignal{.Message = "Loading\n\nLoading ..."});
    s_.runtime->Scenes().LoadScene(SaveRecoveryBoot::BootScene);
}

void CloudSaveManager::ShowUpdateRequired(const CloudSaveSync::CloudSaveInfo& cloud) {
    const std::string version = cloud.Get("AppVersion").value_or("");
    Log::Info("Cloud save is from newer version " + version + ", cloud saving paused until update");
    // Nothing in this class clears the flag, so cloud saving stays paused for the life of the
    // instance. Progress on the device is not touched.
    isUpdateRequired_ = true;
    Send(AccountEvent, {{"Type", "CloudSaveNewerVersion"}, {"Value", version}});
    ShowUpdatePrompt();
}

// Also called on each resume while an update is required, so a player who returns from the store
// without updating sees it again. That is why the analytics event is sent in ShowUpdateRequired
// and not here.
void CloudSaveManager::ShowUpdatePrompt() {
    QuestionPopupView::ShowSignal prompt;
    prompt.Message = s_.texts->GetLocalString("FORCED_UPDATE");
    prompt.YesButtonText = s_.texts->GetLocalString("UPDATE_NOW");
    prompt.YesCallback = [this] { DownloadUpdate(); };
    prompt.Icon = Icon(&Data::GameData::AppUpdateIcon);
    prompt.Priority = std::numeric_limits<int>::max();
    // With no second button and closing turned off, updating is the only answer the prompt offers.
    prompt.Closable = false;
    s_.signals->Fire(prompt);
}

void CloudSaveManager::DownloadUpdate() {
    // The one store-page address of the settings (the opener takes web links only).
    const std::string url = s_.serverSettings ? Framework::Core::StorePage::Url(*s_.serverSettings)
                                              : std::string(Framework::Core::StorePage::DefaultUrl);
    if (!s_.urlOpener->Open(url)) Log::Warning("[CloudSaveManager] The store page could not be opened");
}

void CloudSaveManager::ShowMessage(const std::string& titleKey, const std::string& messageKey) {
    // Until the message view exists: the popup dialog with the title above the message.
    s_.signals->Fire(Framework::Ui::PopupDialogView::ShowPopupSignal{
        .Message = s_.texts->GetLocalString(titleKey) + "\n\n" + s_.texts->GetLocalString(messageKey),
        .PopupOptions = Framework::Ui::PopupOptions::ShowCloseButton});
}

// Takes a pointer to the GameData member that holds the sprite's name, so callers choose an icon
// without needing to test whether game data exists. A prompt with a null icon is still sent.
std::shared_ptr<Engine::Sprite> CloudSaveManager::Icon(std::string GameData::*field) const {
    if (!s_.gameData || !s_.sprites) return nullptr;
    return s_.sprites->Find(*s_.gameData.*field);
}

// ---- Pause and resume ----

void CloudSaveManager::ApplicationPaused(bool isPaused) {
    if (isPaused) return;
    // isSaving_ is not part of this test, so a resume during an upload can still read the cloud
    // copy. The update flag is handled apart below, because it needs its prompt repeated.
    if (IsDisabled || isConflictShown_ || !s_.settings->CloudSaveEnabled() || !s_.settings->IdentityEnabled()) return;
    if (isUpdateRequired_) {
        ShowUpdatePrompt();
        return;
    }
    Start(ResumeCheck(), "cloud save resume check");
}

Async::Task<void> CloudSaveManager::ResumeCheck() {
    // Refreshed first, because a conflict prompt opened by this check shows the session metadata
    // as this device's side.
    UpdateMetadata();
    std::exception_ptr failure;
    try {
        // The answer is dropped, as only the prompts matter here; uploading is left to the
        // periodic check. A failed read is logged without a popup, since the player did not ask
        // for anything.
        co_await CanOverwriteCloud();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Log::Warning("Cloud save check on resume failed: " + Describe(failure));
}

// ---- Telemetry ----

void CloudSaveManager::SendDiskSpace() {
    // Standard exceptions end here, because this report runs inside the save check, where an
    // escaping one would count as a failed save and stop the upload.
    try {
        struct statvfs stats {};
        if (::statvfs(s_.dataFolder.c_str(), &stats) != 0)
            throw std::system_error(errno, std::generic_category(), "statvfs");
        Framework::Core::EventParameters parameters{
            {"Type", "DiskSpace"},
            {"FreeMB", std::to_string(static_cast<unsigned long long>(stats.f_bsize) * stats.f_bavail / 1'048'576)}};
        std::error_code ec;
        if (fs::is_directory(s_.dataFolder, ec)) {
            for (const auto& folder : fs::directory_iterator(s_.dataFolder)) {
                // Sizes are reported per top-level folder, with nested files added to their
                // folder's total. Files lying directly in the data folder are not counted.
                if (!folder.is_directory()) continue;
                std::uintmax_t bytes = 0;
                for (const auto& file : fs::recursive_directory_iterator(folder.path()))
                    if (file.is_regular_file()) bytes += file.file_size();
                // Folders below 1 MiB are left out to keep the event small. The division rounds
                // down, so 5.5 MiB is reported as "5".
                if (bytes < 1'048'576) continue;
                std::string name = folder.path().filename().string();
                // Dots are replaced to keep them out of the parameter name: a folder "cache.v2" is
                // reported as "cache_v2_MB".
                std::replace(name.begin(), name.end(), '.', '_');
                parameters.emplace_back(name + "_MB", std::to_string(bytes / 1'048'576));
            }
        }
        Send(AccountEvent, std::move(parameters));
    } catch (const std::exception& e) {
        Log::Warning(std::string("Failed to get disk space info: ") + e.what());
    }
}

}  // namespace Pebblefen::Data
