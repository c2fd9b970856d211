#pragma once
// When the game backs the save folder up to the cloud, and what happens when the cloud copy no
// longer belongs to this installation. One instance in the user-interface scene's container.
//
//   - five seconds after the first world has loaded, then on every one-minute tick (and when a
//     task completion raised the completed count), a save is due when cloud saving is on and
//     more minutes than "CloudSaveIntervalMinutes" passed since the last one;
//   - before each upload the cloud copy's summary is read ("IdentityEnabled"): a copy from a
//     newer app version pauses cloud saving and asks the player to update; a copy newer than the
//     sync point written by another installation stops saving and asks which progress to keep
//     (keeping this device's overwrites the cloud; taking the cloud's restarts the game, whose
//     boot restores it);
//   - an upload writes "latest.zip" and, at most once per 24 hours, the next of seven rolling
//     snapshots; a failed attempt is tried once more after 5 s, then the player is told;
//   - once the player completed the trigger task without a linked account, a prompt offers to
//     protect the progress by linking one, at growing intervals (1, 1.5, 2.25 ... days).
// The pause does nothing; a resume only re-reads the cloud copy for its prompts.
//
// Stand-ins until the settings view exists: the conflict is a plain yes/no question with both
// summaries (yes keeps this device's progress); "yes" to the link prompt logs instead of
// opening the settings view; a linked account is one whose user has any provider.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/cloud/CloudSaveSync.h"
#include "data/cloud/IProgressUpload.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IntervalTimers.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Async {
class Scheduler;
}  // namespace Async
namespace Backend {
class IAuthentication;
class IStorage;
}  // namespace Backend
namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class AppFiles;
class IClock;
class IUrlOpener;
class Runtime;
class Sprite;
class SpriteLibrary;
}  // namespace Engine
namespace Pebblefen::Data {
class GameData;
class PlayerState;
class SettingsState;
class TaskState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Accounts {
class LinkProviderCommand;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
class CloudSaveCommand;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Framework::Core {
class ICoreServerSettings;
class IPlayerSessionData;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Data {

class ICloudSaveSettings;
class IProgressProtection;
class ISaveConflictPrompt;
class IWorldLoaded;
class SaveRecoveryBoot;

class CloudSaveManager final : public Di::IInitializable, public Di::IDisposable, public IProgressUpload {
public:
    using Interfaces = Di::Interfaces<IProgressUpload>;
    static constexpr double RETRY_INTERVAL_DAYS = 1.0;
    static constexpr float BACKOFF_FACTOR = 1.5f;
    static constexpr double FIRST_SAVE_DELAY_SECONDS = 5.0;
    static constexpr int SAVE_ATTEMPTS = 2;
    static constexpr double SAVE_RETRY_DELAY_SECONDS = 5.0;

    struct Services {
        std::shared_ptr<ICloudSaveSettings> settings;
        std::shared_ptr<Framework::Data::CloudSaveCommand> cloudSaveCommand;
        std::shared_ptr<CloudSaveSync> sync;
        std::shared_ptr<SaveRecoveryBoot> recovery;
        std::shared_ptr<IWorldLoaded> worldLoaded;
        std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>> player;
        std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks;
        std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::SettingsState>> settingsRecord;
        std::shared_ptr<Framework::Core::IPlayerSessionData> session;
        std::shared_ptr<Framework::Core::IntervalTimers> timers;
        std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle;
        std::shared_ptr<Framework::Core::ITimeProvider> time;
        std::shared_ptr<Core::ISendAnalyticsCommand> analytics;
        std::shared_ptr<Core::ILocalizedTextProvider> texts;
        std::shared_ptr<Di::SignalBus> signals;
        std::shared_ptr<Backend::IAuthentication> auth;
        std::shared_ptr<Backend::IStorage> storage;
        std::shared_ptr<Engine::Runtime> runtime;
        std::shared_ptr<Async::Scheduler> scheduler;
        std::shared_ptr<Engine::IClock> clock;
        std::shared_ptr<Engine::IUrlOpener> urlOpener;
        std::shared_ptr<Engine::SpriteLibrary> sprites;               // optional: the prompts' icons
        std::shared_ptr<Data::GameData> gameData;                     // optional: their names
        std::filesystem::path dataFolder;                             // the disk-space report's folder
        std::shared_ptr<IProgressProtection> protection;              // optional: where "yes" takes the player
        std::shared_ptr<Accounts::LinkProviderCommand> linkProvider;  // whether the account is linked
        std::shared_ptr<ISaveConflictPrompt> conflictPrompt;          // optional: the save-conflict popup
        // Optional: the store page the update question opens (StorePage's default without it).
        std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings;
    };

    using Deps = Di::Deps<
        ICloudSaveSettings, Framework::Data::CloudSaveCommand, CloudSaveSync, SaveRecoveryBoot, IWorldLoaded,
        Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>, Framework::Data::ISaveManager<Data::TaskState>,
        Framework::Data::ISaveManager<Pebblefen::Data::SettingsState>, Framework::Core::IPlayerSessionData,
        Framework::Core::IntervalTimers, Framework::Core::IApplicationLifecycle, Framework::Core::ITimeProvider,
        Core::ISendAnalyticsCommand, Core::ILocalizedTextProvider, Di::SignalBus, Backend::IAuthentication,
        Backend::IStorage, Engine::Runtime, Async::Scheduler, Engine::IClock, Engine::IUrlOpener, Engine::SpriteLibrary,
        Data::GameData, Engine::AppFiles, Accounts::LinkProviderCommand, Di::Optional<IProgressProtection>,
        Di::Optional<ISaveConflictPrompt>, Di::Optional<Framework::Core::ICoreServerSettings>>;
    CloudSaveManager(
        std::shared_ptr<ICloudSaveSettings> settings,
        std::shared_ptr<Framework::Data::CloudSaveCommand> cloudSaveCommand, std::shared_ptr<CloudSaveSync> sync,
        std::shared_ptr<SaveRecoveryBoot> recovery, std::shared_ptr<IWorldLoaded> worldLoaded,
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
        Di::Optional<IProgressProtection> protection = {}, Di::Optional<ISaveConflictPrompt> conflictPrompt = {},
        Di::Optional<Framework::Core::ICoreServerSettings> serverSettings = {});
    explicit CloudSaveManager(Services services);
    ~CloudSaveManager() override;

    void Initialize() override;
    void Dispose() override;

    // One upload, as below; throws what the upload throws. Also for the settings view, after the
    // player linked an account and kept this device's progress.
    Async::Task<void> SaveNow() override;
    void SetDisabled(bool disabled) override { IsDisabled = disabled; }
    // The metadata of the next upload, also kept as the session's.
    void UpdateMetadata() override;
    // The pre-upload check: true when the cloud copy may be overwritten (its prompts shown otherwise).
    Async::Task<bool> CanOverwriteCloud();
    // The periodic check.
    Async::Task<void> CheckCloudSave();
    // The task subsystem calls this on every TaskMarker::TaskAnimationsCompletedSignal.
    void TaskStateChanged();

    // Makes every check, prompt and resume check do nothing; the settings' account switch sets it
    // while the player chooses whose progress stays.
    bool IsDisabled = false;
    bool IsConflictShown() const { return isConflictShown_; }
    bool IsUpdateRequired() const { return isUpdateRequired_; }
    bool IsWorldLoaded() const { return isWorldLoaded_; }

    // The link prompt's spacing after `retries` earlier prompts, in days.
    static double PromptIntervalDays(int retries);
    // A balance, a play time: single precision, shortest invariant form ("1234.5", "0").
    static std::string ShortestFloat(double value);

private:
    void WorldLoaded();
    Async::Task<void> AfterWorldLoaded();
    void OneMinute();
    void ApplicationPaused(bool isPaused);
    Async::Task<void> ResumeCheck();
    void AskConflict();
    void ShowConflict(const CloudSaveSync::CloudSaveInfo& cloud);
    Async::Task<void> ConflictChooseLocal();
    void ConflictChooseRemote();
    void ShowUpdateRequired(const CloudSaveSync::CloudSaveInfo& cloud);
    void ShowUpdatePrompt();
    void DownloadUpdate();
    void CloudSaveYes();
    void CloudSaveNo();
    bool IsLinked() const;
    void ShowMessage(const std::string& titleKey, const std::string& messageKey);
    void Send(std::string_view event, Framework::Core::EventParameters parameters = {});
    void SendDiskSpace();
    void Start(Async::Task<void> task, const char* name);
    std::shared_ptr<Engine::Sprite> Icon(std::string Data::GameData::*field) const;
    std::string Summary(const CloudSaveSync::MetadataMap& metadata) const;

    Services s_;
    Engine::UtcTime lastCloudSave_ = Engine::UtcTime::min();
    std::size_t completedTasks_ = 0;
    bool isConflictShown_ = false;
    // The cloud copy of the open conflict, to ask again after a failed upload.
    std::map<std::string, std::string> conflictRemote_;
    bool isUpdateRequired_ = false;
    bool isWorldLoaded_ = false;
    bool isSaving_ = false;
    Di::Subscription worldLoadedSubscription_;
    Framework::Core::IntervalTimers::ListenerId minuteListener_ = 0;
    Framework::Core::IApplicationLifecycle::ListenerId pauseListener_ = 0;
    // Routines started here end with this instance.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Data
