#include "data/DataInstall.h"

#include "accounts/LinkProviderCommand.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/DataFileSource.h"
#include "data/GameData.h"
#include "data/LanguageData.h"
#include "data/cloud/CloudSaveManager.h"
#include "data/cloud/CloudSaveSync.h"
#include "data/cloud/IProgressProtection.h"
#include "data/cloud/ISaveConflictPrompt.h"
#include "data/cloud/IWorldLoaded.h"
#include "data/cloud/RemoteCloudSaveSettings.h"
#include "data/cloud/SaveRecoveryBoot.h"
#include "data/command/IInitialEnergyRefresh.h"
#include "data/command/RemoteCommand.h"
#include "data/command/RemoteCommandProcessor.h"
#include "data/command/RemoteCommandSettings.h"
#include "data/fixes/DataFixInstaller.h"
#include "data/records/AdventureState.h"
#include "data/records/BonusButtonEventState.h"
#include "data/records/CardPackEventState.h"
#include "data/records/CollectionState.h"
#include "data/records/CraftingState.h"
#include "data/records/DailyChallengeEventState.h"
#include "data/records/DialogState.h"
#include "data/records/DynamicOrderState.h"
#include "data/records/EventScheduleState.h"
#include "data/records/ItemCacheState.h"
#include "data/records/MergeGridState.h"
#include "data/records/NotificationState.h"
#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "data/records/PlayerStats.h"
#include "data/records/RemoteCommandState.h"
#include "data/records/ResearchState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/SettingsState.h"
#include "data/records/StickerBookState.h"
#include "data/records/StoreState.h"
#include "data/records/TaskState.h"
#include "data/records/TilemapState.h"
#include "data/records/TipJarState.h"
#include "data/records/WorldState.h"
#include "data/resetter/DataResetter.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/ICrashReporter.h"
#include "framework/core/IPlayerSessionData.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/BindRecord.h"
#include "framework/data/CloudRestoreCommand.h"
#include "framework/data/CloudSaveCommand.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/FileIO.h"
#include "framework/data/PauseFlushBudget.h"
#include "framework/data/PosixFileSystem.h"
#include "framework/data/RestartRequest.h"
#include "framework/data/SaveFolderSwap.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IBackendInfo.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/backend/IStorage.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/Container.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/SpriteLibrary.h"

namespace Pebblefen::Data {

namespace {

using Framework::Data::BindRecord;

// The language table is a built-in data asset of the app.
std::shared_ptr<LanguageData> LoadLanguageData(Di::Container& c) {
    auto content = c.Resolve<Engine::ContentSystem>();
    FolderDataFileSource files(content->ContentRoot().string());
    return std::make_shared<LanguageData>(LanguageData::Load(files));
}

// The app-wide file layer reports no recoveries to analytics: the raw analytics pipeline keeps
// its pending events through this same file layer, so asking for analytics here would loop.
// It is the first to read the save folder in a process: a cloud restore the game was stopped in
// is undone before it comes up, so no record is read from a half-replaced folder.
std::shared_ptr<Framework::Data::FileIO> MakeAppFileIO(Di::Container& c) {
    const auto folder = c.Resolve<Engine::AppFiles>()->PersistentDataPath();
    Framework::Data::PosixFileSystem files;
    Framework::Data::SaveFolderSwap(folder, files).RecoverInterrupted();
    return std::make_shared<Framework::Data::FileIO>(1, folder, *c.Resolve<Async::Scheduler>());
}

// A cloud command with the backend project's id, read while the installer runs and handed to
// that command only.
template <class Command>
void BindWithProjectId(Di::Container& c, bool eager) {
    const std::string project = c.Resolve<Backend::IBackendInfo>()->ProjectId();
    c.BindInterfacesAndSelfTo<Command>()
        .FromMethod([project](Di::Container& owner) { return owner.Instantiate<Command>(project); })
        .AsSingle()
        .NonLazy(eager);
}

// A container whose records are bound here halts its services when one of them finds its
// record unreadable: nothing runs against the missing record until the game has restarted.
void BindRestartRequest(Di::Container& c) {
    auto restart = std::make_shared<Framework::Data::RestartRequest>();
    c.Bind<Framework::Data::RestartRequest>().FromInstance(restart);
    c.SetHaltCondition([restart] { return restart->RestartRequested(); });
}

}  // namespace

void InstallProject(Di::Container& c) {
    // The core settings record came before the load-time tracker, the exception handler and
    // the session data, and the file layer and language table among them; the core subsystem
    // now binds those first. The record's manager needs only the exception handler, the file
    // layer and the pause budget, which it builds when it needs them, and none of them reads
    // the record; its tick and dispose keep their place after the analytics providers'.
    c.Bind<Framework::Data::PauseFlushBudget>().AsSingle();
    Framework::Data::BindRecord<Framework::Data::CoreSettings>(c, 0, false);
    // Written in the binary encoding (version 1).
    c.Bind<Framework::Data::IFileIO>().To<Framework::Data::FileIO>().FromMethod(&MakeAppFileIO).AsSingle();
    // A record no local copy gives back restarts into the boot chain for a cloud recovery; the
    // cloud sync state serves the boot's save gate and the cloud-save policy.
    c.BindInterfacesAndSelfTo<Data::SaveRecoveryBoot, Framework::Data::ICorruptStateHandler>().AsSingle();
    c.Bind<Data::CloudSaveSync>().AsSingle();
    c.Bind<LanguageData>().FromMethod(&LoadLanguageData).AsSingle().NonLazy();
    c.Bind<Core::ILanguageData>().To<LanguageData>().FromResolve();
}

void InstallDataResetter(Di::Container& c) {
    auto saves = c.TryResolve<Framework::Data::IFileIO>();
    auto resetter = saves ? std::make_shared<DataResetter>(saves->SaveFolder(),
                                                           std::make_shared<Framework::Data::PosixFileSystem>(), saves)
                          : std::make_shared<DataResetter>();
    c.BindInterfacesAndSelfTo<DataResetter>().FromInstance(resetter);
}

void InstallBootstrap(Di::Container& c) {
    BindWithProjectId<Framework::Data::CloudRestoreCommand>(c, true);
    BindWithProjectId<Framework::Data::CloudSaveCommand>(c, false);
}

void InstallGlobalRecords(Di::Container& c) {
    // A record that cannot be given back halts the level (the restart request). The preload
    // level's own restore command is bound first, so a restore it runs comes before any record
    // is read.
    BindRestartRequest(c);
    BindWithProjectId<Framework::Data::CloudRestoreCommand>(c, true);
    // The game's records in slot 0. Their order is the order they are written in when the app
    // pauses (each manager flushes within one shared time budget), so features that come later
    // add their records at their place in this list.
    Framework::Data::BindRecord<DialogState>(c, 0, false);
    Framework::Data::BindRecord<CraftingState>(c, 0, false);
    Framework::Data::BindRecord<ResearchState>(c, 0, false);
    Framework::Data::BindRecord<OrderState>(c, 0, false);
    Framework::Data::BindRecord<AdventureState>(c, 0, false);
    Framework::Data::BindRecord<PlayerState>(c, 0, true);
    Framework::Data::BindRecord<PlayerStats>(c, 0, true);
    Framework::Data::BindRecord<TaskState>(c, 0, true);
    Framework::Data::BindRecord<SettingsState>(c, 0, false);
    // The core settings are the app-wide record's (one manager per file), read again after
    // the boot put another set of save files in place.
    Framework::Data::BindRecord<MergeGridState>(c, 0, true);
    Framework::Data::BindRecord<ItemCacheState>(c, 0, true);
    Framework::Data::BindRecord<NotificationState>(c, 0, true);
    Framework::Data::BindRecord<DynamicOrderState>(c, 0, true);
    Framework::Data::BindRecord<RewardLedgerState>(c, 0, true);
    Framework::Data::BindRecord<StickerBookState>(c, 0, true);
    Framework::Data::BindRecord<CollectionState>(c, 0, true);
    Framework::Data::BindRecord<CardPackEventState>(c, 0, true);
    Framework::Data::BindRecord<BonusButtonEventState>(c, 0, true);
    Framework::Data::BindRecord<DailyChallengeEventState>(c, 0, true);
    // The fixes that repair the records as their managers load them; each manager takes its
    // record's fixes, and a fix that reads another record starts after that record's manager.
    c.Install<DataFixInstaller>();
}

void InstallUserInterface(Di::Container& c) {
    // This level's own cloud save command, which serves everything from the user-interface
    // scene down, and the cloud-save policy (eager), with what it reads of the remote settings.
    BindRestartRequest(c);
    BindWithProjectId<Framework::Data::CloudSaveCommand>(c, true);
    c.BindInterfacesAndSelfTo<Data::RemoteCloudSaveSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<Data::CloudSaveManager>().AsSingle().NonLazy();
    Framework::Data::BindRecord<Data::EventScheduleState>(c, 0, false);
    // The store's record is the shop's, bound app-wide: a second manager here would read the file
    // again and hold a copy of its own, each saving over the other's changes.
}

void InstallGame(Di::Container& c) {
    BindRestartRequest(c);
    // The remote commands: their record, what they read of the remote settings, the processor
    // (it applies support's commands once the world has loaded) and every handler of the
    // libraries the game carries, each registered in the folder of the services it changes.
    Framework::Data::BindRecord<RemoteCommandState>(c, 0, false);
    c.BindInterfacesAndSelfTo<RemoteCommandSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<RemoteCommandProcessor>().AsSingle().NonLazy();
    Framework::Data::BindRecord<TipJarState>(c, 0, false);
    c.BindPlugins<RemoteCommand>();
}

void InstallWorld(Di::Container& c) {
    // The island's own records take the current land as their slot, read now: island travel
    // stores the new land before it loads the island, so each island keeps its own files.
    BindRestartRequest(c);
    const int land = c.Resolve<Framework::Data::ISaveManager<Data::PlayerState>>()->Data().CurrentLand;
    Framework::Data::BindRecord<Data::WorldState>(c, land, false);
    Framework::Data::BindRecord<Data::TilemapState>(c, land, false);
}

}  // namespace Pebblefen::Data
