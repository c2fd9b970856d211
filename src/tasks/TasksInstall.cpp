#include "tasks/TasksInstall.h"

#include <memory>

#include "board/MergeArea.h"
#include "board/MergeGridCountCache.h"
#include "core/EventAggregator.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "core/LocalizedTextLoader.h"
#include "core/LocalizedTextProvider.h"
#include "data/AdventureConfig.h"
#include "data/AreaData.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/RandomUtil.h"
#include "data/StoryDataAsset.h"
#include "data/TaskRequirementOverrideData.h"
#include "data/records/CraftingState.h"
#include "data/records/DialogState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/SettingsState.h"
#include "data/records/TaskState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveCommits.h"
#include "orders/IRequirementsChecker.h"
#include "orders/IRequirementsProcessor.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderRewards.h"
#include "orders/cards/TaskCardView.h"
#include "platform/async/Scheduler.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/UiSystem.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardItemCommand.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "tasks/CardSetProgress.h"
#include "tasks/GridTaskMarker.h"
#include "tasks/ICraftingViews.h"
#include "tasks/ITaggedObjects.h"
#include "tasks/ITaskCamera.h"
#include "tasks/ITaskRevealEffect.h"
#include "tasks/ITeleportPlayerToTask.h"
#include "tasks/IslandTaskMarkers.h"
#include "tasks/OpenTaskGrid.h"
#include "tasks/RemoteDialogSettings.h"
#include "tasks/RequirementChecker.h"
#include "tasks/RequirementProcessor.h"
#include "tasks/RequirementsChecker.h"
#include "tasks/RequirementsMetForAnyTaskNotifier.h"
#include "tasks/RequirementsProcessor.h"
#include "tasks/TaskActivation.h"
#include "tasks/TaskDataAssets.h"
#include "tasks/TaskFocusMode.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskMarkerServices.h"
#include "tasks/TaskProgressionTracker.h"
#include "tasks/TaskRegistry.h"
#include "tasks/TaskTriggerServices.h"
#include "tasks/cutscene/CutsceneSignals.h"
#include "tasks/dialog/DialogBoxes.h"
#include "tasks/dialog/DialogPlayer.h"
#include "tasks/dialog/DialogSignals.h"
#include "tasks/dialog/DialogStoryLoader.h"
#include "tasks/dialog/IPlayerInput.h"
#include "tasks/dialog/TaskEval.h"
#include "tasks/npc/NpcRegistry.h"
#include "tasks/retirement/ProducerRetirement.h"
#include "tasks/story/StoryDataCache.h"
#include "tasks/story/StoryDataPreview.h"
#include "tasks/story/StoryLocations.h"
#include "tasks/story/Storyteller.h"
#include "tasks/world/AreaCompletionCommand.h"
#include "tasks/world/AutoCompleteTaskCommand.h"
#include "tasks/world/ICelebrationCamera.h"
#include "tasks/world/TaskRequirementView.h"
#include "tasks/world/TeleportPlayerToTaskCommand.h"
#include "tasks/world/TweenToGoButtonCommand.h"
#include "tasks/world/VictoryEffect.h"
#include "ui/TabManager.h"

namespace Pebblefen::Tasks {

namespace {

// The story data ("StoryDataLoader"), read from the definitions' files and checked against the
// loaded definitions.
std::shared_ptr<Data::IStoryDataLoader> LoadStoryData(Di::Container& c) {
    return std::make_shared<Data::StoryDataAsset>(
        Data::StoryDataAsset::Load(*c.Resolve<Data::IDataFileSource>(), *c.Resolve<Data::DataLoader>()));
}

// The areas, filled once from the story data, which they keep alive.
std::shared_ptr<Data::AreaData> MakeAreaData(Di::Container& c) {
    auto story = c.Resolve<Data::IStoryDataLoader>();
    auto areas = std::shared_ptr<Data::AreaData>(new Data::AreaData(*story), [story](Data::AreaData* p) { delete p; });
    areas->Initialize();
    return areas;
}

}  // namespace

void DeclareGlobalSignals(Di::Container& c) {
    // Heard by the card strip and the tutorial's board hint, which come later: fired every
    // second whether or not anybody listens.
    c.DeclareSignal<RequirementsMetForAnyTaskNotifier::Signal>().OptionalSubscriber();
    // The tasks' and the dialogs' messages. The task views and the card strip hear the
    // met-requirements and active-task signals: until they are built, firing those unheard is
    // normal. The board and the orders hear the completions through the task registry
    // (ITaskCardNeeds, ITaskCompletions).
    c.DeclareSignal<TaskMarker::TaskCompletedSignal>();
    c.DeclareSignal<TaskMarker::TaskHasMetRequirementsChanged>().OptionalSubscriber();
    c.DeclareSignal<TaskMarker::TaskIsActiveSignal>().OptionalSubscriber();
    c.DeclareSignal<TaskMarker::TaskCompletedStartSignal>().OptionalSubscriber();
    c.DeclareSignal<TaskMarker::TaskAnimationsCompletedSignal>().OptionalSubscriber();
    c.DeclareSignal<TaskMarker::TaskStateCompletedSignal>().OptionalSubscriber();
    c.DeclareSignal<TaskMarker::CompletionEndedSignal>().OptionalSubscriber();
    c.DeclareSignal<TaskRequirementView::CompletingSignal>().OptionalSubscriber();
    c.DeclareSignal<TaskFocusMode::FocusTaskSignal>();
    // A grid task's board opens (the goal card will hear it).
    c.DeclareSignal<GridTaskMarker::OpenGridSignal>().OptionalSubscriber();
    c.DeclareSignal<AreaCompletionCommand::Signal>();
    // The Go button's debug modes, heard by the game scene's commands.
    c.DeclareSignal<AutoCompleteTaskCommand::Signal>().OptionalSubscriber();
    c.DeclareSignal<TeleportPlayerToTaskCommand::Signal>().OptionalSubscriber();
    c.DeclareSignal<DialogStepSignal>();
    c.DeclareSignal<DialogChoiceSignal>();
    c.DeclareSignal<DialogSkipSignal>().OptionalSubscriber();
    c.DeclareSignal<DialogAdvanceSignal>();
    c.DeclareSignal<DialogPlayer::GoBackSignal>();
    c.DeclareSignal<DialogPlayer::PlayDialogSignal>();
    // A dialog's start and end: the HUD hears the start, the offer popups will hear both.
    c.DeclareSignal<DialogStartedSignal>().OptionalSubscriber();
    c.DeclareSignal<DialogEndedSignal>().OptionalSubscriber();
    // A "Focus" line: the storyteller points the camera at the speaker.
    c.DeclareSignal<DialogFocusSignal>().OptionalSubscriber();
    // A cutscene's start and end: the HUD hides and comes back.
    c.DeclareSignal<CutsceneVisibilitySignal>().OptionalSubscriber();
}

void InstallGlobal(Di::Container& c) {
    // ---- Task requirements ----
    // Every requirement checker by the family scan and the requirements checker over them, for
    // the whole run (eager); the checkers reach the board's counts, storage and the wallet when
    // they are first asked.
    c.BindPlugins<RequirementChecker>();
    c.BindInterfacesAndSelfTo<RequirementsChecker>().AsSingle().NonLazy();

    // ---- Island tasks, story and dialogs ----
    // The dialog story, eager: it loads the story of the player's language and restores its
    // saved state (the dialog record) before any world scene exists.
    c.BindInterfacesAndSelfTo<DialogStoryLoader>().AsSingle().NonLazy();
    // The story data, read from the definitions' files when the story is first needed; the task
    // data made from it, one per task.
    c.Bind<Data::IStoryDataLoader>().FromMethod(&LoadStoryData).AsSingle();
    c.Bind<TaskDataAssets>().AsSingle();
    // The areas, made when first asked for: filling them from the story data is all their start
    // does.
    c.Bind<Data::AreaData>().FromMethod(&MakeAreaData).AsSingle();
    // Whether the task triggers play their story dialogs (a remote setting).
    c.Bind<IDialogSettings>().To<RemoteDialogSettings>().AsSingle();
    // Tasks switched on from outside the story (tutorial steps).
    c.Bind<TaskActivation>().AsSingle();
}

void InstallUserInterface(Di::Container& c) {
    // ---- Island tasks, story and dialogs ----
    // The task registry (the board's and storage's needs, the orders' card lists).
    c.BindInterfacesAndSelfTo<TaskRegistry>().AsSingle();

    // ---- Task requirements ----
    // The notifier of the ready island-task cards (it reads the registry's cards), from the
    // scene's start to its end.
    c.BindInterfacesAndSelfTo<RequirementsMetForAnyTaskNotifier>().AsSingle();

    // ---- Island tasks, story and dialogs ----
    // The task window is made from its template by the view loader when first shown. The plain
    // dialog box of the scene stands in the dialog view's place.
    c.BindInterfacesAndSelfTo<DialogBoxes>().FromMethod(&DialogBoxes::Create).AsSingle().NonLazy();
    // The task sets' progress, eager.
    c.BindInterfacesAndSelfTo<TaskProgressionTracker>().AsSingle().NonLazy();
    // The card strip's set bars, from those counts.
    c.BindInterfacesAndSelfTo<CardSetProgress>().AsSingle();
    // The story data's answers per task.
    c.Bind<StoryDataCache>().AsSingle();
}

void InstallGame(Di::Container& c) {
    // ---- Island tasks, story and dialogs ----
    // The task focus: the focused target, the island's camera glided to it.
    c.BindInterfacesAndSelfTo<TaskFocusMode>().AsSingle();
    // The area completion, eager.
    c.Bind<VictoryEffect>().AsSingle();
    c.BindInterfacesAndSelfTo<AreaCompletionCommand>().AsSingle().NonLazy();
    // The task grid opened last, for the goal card over its board.
    c.BindInterfacesAndSelfTo<OpenTaskGrid>().AsSingle().NonLazy();
    // The Go button's debug commands (the fox to the task, the task completed), eager.
    c.BindInterfacesAndSelfTo<TeleportPlayerToTaskCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<AutoCompleteTaskCommand>().AsSingle().NonLazy();
    // The Go sparkle: an item arriving on the board that a shown card needs sends a star to its
    // Go button, eager.
    c.BindInterfacesAndSelfTo<TweenToGoButtonCommand>().AsSingle().NonLazy();
    // The dialog player and the tasks' queries of the dialogs, eager.
    c.BindInterfacesAndSelfTo<DialogPlayer>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<TaskEval>().AsSingle().NonLazy();
    // The island's characters by id, the story's look-ups of them and of the character triggers'
    // placements (one each for the game scene), and the storyteller, eager: it keeps the
    // characters where the story says, offers the unread dialogs and ends the story.
    c.Bind<NpcRegistry>().AsSingle().NonLazy();
    c.Bind<StoryDataPreview>().AsSingle();
    c.Bind<StoryLocations>().AsSingle();
    c.BindInterfacesAndSelfTo<Storyteller>().AsSingle().NonLazy();

    // ---- Task requirements ----
    // Every requirement processor by the family scan (they take items from the scene's board),
    // and the requirements processor, eager.
    c.BindPlugins<RequirementProcessor>();
    c.BindInterfacesAndSelfTo<RequirementsProcessor>().AsSingle().NonLazy();

    // ---- Producer retirement ----
    // Retires outgrown producers into storage and sells their leftovers, every frame.
    ProducerRetirement::Bind(c);
}

void InstallWorld(Di::Container& c) {
    // ---- Island tasks, story and dialogs ----
    // What every task marker uses, and the island's markers, injected and registered when the
    // island's container starts, its registry's start reset when the island goes.
    c.Bind<TaskMarkerServices>().AsSingle();
    // What every task trigger of the island uses (dialogs, camera, tweens, cleanup sparkles).
    c.Bind<TaskTriggerServices>().AsSingle();
    c.BindInterfacesAndSelfTo<IslandTaskMarkers>().FromMethod(&IslandTaskMarkers::Create).AsSingle().NonLazy();
}

}  // namespace Pebblefen::Tasks
