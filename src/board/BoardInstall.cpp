#include "board/BoardInstall.h"

#include "board/BoardHealth.h"
#include "board/BoardSettings.h"
#include "board/BoardSignals.h"
#include "board/BoosterPopupView.h"
#include "board/ChoiceCrateOpener.h"
#include "board/CompleteShrineGridCommand.h"
#include "board/ConfirmBoosterCommand.h"
#include "board/IActiveBuffs.h"
#include "board/IBoardSettings.h"
#include "board/IIslandControls.h"
#include "board/IOrderCardDrop.h"
#include "board/IProducerEventTile.h"
#include "board/IProducerPointer.h"
#include "board/IShrineHealedView.h"
#include "board/ITaskCardNeeds.h"
#include "board/ITipJar.h"
#include "board/IWornCostume.h"
#include "board/InfoPanelInstall.h"
#include "board/Later.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "board/MergeGridCountCache.h"
#include "board/MergeGridModel.h"
#include "board/MergeGridVfx.h"
#include "board/MergePromptAnimation.h"
#include "board/MergeStorageCommand.h"
#include "board/OnboardingSwitches.h"
#include "board/PowerMergeSettings.h"
#include "board/ProducerValidator.h"
#include "board/ResetIncompleteShrineGridsCommand.h"
#include "board/RetirementCleanupView.h"
#include "board/RewardQueueButton.h"
#include "board/RewardQueueCommand.h"
#include "board/SingleMergeTile.h"
#include "board/StorageButtonState.h"
#include "board/StorageEventSender.h"
#include "board/TileConsumption.h"
#include "board/TileEffects.h"
#include "core/EventAggregator.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/AreaData.h"
#include "data/CurrencyData.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/RandomUtil.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/core/Haptics.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ICrashReporter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/di/BindSceneComponent.h"
#include "platform/di/Container.h"
#include "platform/di/MemoryPool.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Camera.h"
#include "platform/ui/UiSystem.h"
#include "producers/effects/IOnboardingSwitches.h"
#include "producers/storage/MergeStorage.h"
#include "producers/storage/MergeStorageButton.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/EffectPools.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/IRewardTargets.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardVfx.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/AudioClips.h"

namespace Pebblefen::Board {

void DeclareGlobalSignals(Di::Container& c) {
    // The board's own messages. Nobody needs to hear a tile update, the full state, a merge or
    // the info panel's visibility. The grid update, a new highest level and an expired bubble
    // are heard by the task-card strip, the sticker book and the bubble command; until those
    // are built nobody listens, which is normal.
    c.DeclareSignal<TileUpdateSignal>().OptionalSubscriber();
    c.DeclareSignal<TileMergedUpSignal>().OptionalSubscriber();
    c.DeclareSignal<MergeGrid::GridUpdatedSignal>().OptionalSubscriber();
    c.DeclareSignal<MergeGrid::FullGridSignal>().OptionalSubscriber();
    c.DeclareSignal<MergeGrid::HideInfoPanelSignal>().OptionalSubscriber();
    c.DeclareSignal<MergeGrid::RemoveRequirementsSignal>();
    c.DeclareSignal<MaxTileUpdatedSignal>().OptionalSubscriber();
    c.DeclareSignal<OnMergeSignal>().OptionalSubscriber();
    c.DeclareSignal<PopBubbleCommand::Signal>().OptionalSubscriber();
    c.DeclareSignal<MergeArea::ShowSignal>();
    c.DeclareSignal<MergeArea::ShowInventorySignal>();
    c.DeclareSignal<MergeArea::ShowInventoryAndStorageSignal>();
    c.DeclareSignal<MergeArea::HideSignal>();
    // The reward queue: what its button shows, the button's tap (the merge hint and a tutorial
    // hint will hear it too); the card-pack popup's questions to the queue are the rewards'.
    c.DeclareSignal<RewardQueueCommand::UpdateRewardQueueSignal>();
    c.DeclareSignal<RewardQueueButton::RemoveRewardSignal>();
    // The clean-up popup's sale, which producer retirement performs.
    c.DeclareSignal<RetirementCleanupView::SellSignal>().OptionalSubscriber();
    // The board's facts its listeners decide on: a tile arrived (the tasks' Go sparkle flies to
    // the Go button of a card that needs it; hosts without the tasks have none), the selection changed and the screen is about to show or hide a board
    // (the HUD's bars follow them).
    c.DeclareSignal<TileArrivedSignal>().OptionalSubscriber();
    c.DeclareSignal<MergeGrid::SelectionChangedSignal>().OptionalSubscriber();
    c.DeclareSignal<MergeArea::TogglingSignal>();
    // The booster's question, answered by the booster popup of the interface (none in hosts
    // without one).
    c.DeclareSignal<BoosterPopupView::ShowBoosterPopupSignal>().OptionalSubscriber();
    // A shrine board's completion: its presentation running (the HUD hides the bottom bar and
    // the card strip) and the settings' reset of unfinished shrine boards.
    c.DeclareSignal<CompleteShrineGridCommand::RunningSignal>().OptionalSubscriber();
    c.DeclareSignal<ResetIncompleteShrineGridsCommand::Signal>();
    // The information panel's commands (InfoPanelInstall.cpp).
    DeclareInfoPanelSignals(c);
}

void InstallGlobal(Di::Container& c) {
    // The tiles' buffs are the achievements' buff registry (IActiveBuffs, optional: a host
    // without it runs none); the worn costume is the world's (its costume command, in the game
    // scene).
    // What the board reads of the remote settings.
    c.BindInterfacesAndSelfTo<BoardSettings>().AsSingle();
    // The board's counts by kind and level, one for the run.
    c.BindInterfacesAndSelfTo<MergeGridCountCache>().AsSingle().NonLazy();
}

void InstallUserInterface(Di::Container& c) {
    // The HUD's bars open and close the board. The onboarding switches as the item windows of this
    // scene read them (the storage command of the game scene has its own reader of the same
    // setting).
    c.Bind<Producers::IOnboardingSwitches>().To<OnboardingSwitches>().AsSingle();
}

void InstallGame(Di::Container& c) {
    // The booster confirmation.
    c.BindInterfacesAndSelfTo<ConfirmBoosterCommand>().AsSingle().NonLazy();
    // The shrine boards: a healed one's completion and the reset of the unfinished ones, eager.
    c.Bind<CompleteShrineGridCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<ResetIncompleteShrineGridsCommand>().AsSingle().NonLazy();
    // The board and the queue's button as the board's commands reach them: found when first
    // needed (the board's pooled tiles need those commands when the board is made).
    c.Bind<Later<MergeGrid>>().FromMethod(&Later<MergeGrid>::In).AsSingle();
    c.Bind<Later<RewardQueueButton>>().FromMethod(&Later<RewardQueueButton>::In).AsSingle();
    // The order cards of the strip a dragged item may be dropped on (the orders bind the strip).
    c.Bind<Later<IOrderCardDrop>>().FromMethod(&Later<IOrderCardDrop>::In).AsSingle();
    c.Bind<Later<IProducerEventTile>>().FromMethod(&Later<IProducerEventTile>::In).AsSingle();
    // The reward queue, which the reward granters reach as IRewardQueue.
    c.BindInterfacesAndSelfTo<RewardQueueCommand>().AsSingle().NonLazy();
    // The board is the scene's MergeGrid component, over its model.
    c.Bind<MergeGridModel>().AsSingle();
    Di::BindSceneComponent<MergeGrid>(c).AsSingle();
    // The board screen, which configures the main grid when it starts.
    Di::BindSceneComponent<MergeArea>(c).AsSingle().NonLazy();
    // The storage moves' analytics.
    c.BindInterfacesAndSelfTo<StorageEventSender>().AsSingle().NonLazy();
    // Storage moves: the onboarding switches it reads, the storage command (the tiles reach it
    // later, as they reach the board) and the storage button of the board screen, when one is bound.
    c.Bind<OnboardingSwitches>().AsSingle();
    c.BindInterfacesAndSelfTo<MergeStorageCommand>().AsSingle().NonLazy();
    c.Bind<Later<MergeStorageCommand>>().FromMethod(&Later<MergeStorageCommand>::In).AsSingle();
    c.Bind<Later<Producers::IMergeStorageButton>>().FromMethod(&Later<Producers::IMergeStorageButton>::In).AsSingle();
    // The reward queue's button on the board screen.
    Di::BindSceneComponent<RewardQueueButton>(c).AsSingle().NonLazy();
    // After the board screen has shown the main grid: the producer check of this world load.
    c.BindInterfacesAndSelfTo<ProducerValidator>().AsSingle().NonLazy();
    // The board's health report, measured every frame.
    c.BindInterfacesAndSelfTo<BoardHealth>().AsSingle().NonLazy();
    // The board's effects, which fly what SendCurrencySignal and SendObjectSignal send.
    c.BindInterfacesAndSelfTo<MergeGridVfx>().AsSingle();
    // What tapped consumables pay (the tip jar, when the social layer binds it), and the wand's
    // power-merge switches: the board's tiles take them when the pool makes them.
    c.BindInterfacesAndSelfTo<TileConsumption>().AsSingle();
    c.BindInterfacesAndSelfTo<PowerMergeSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<ChoiceCrateOpener>().AsSingle();
    // Room for 70 board tiles under "TilePool", and the tile effects: each is made the first time the
    // board needs it, so a start that ends on the island with the board closed builds only the
    // saved board's tiles.
    c.BindMemoryPool<SingleMergeTile, Data::MergeTileData>().WithInitialSize(70).OnDemand().FromCopyOf(
        "Templates/SingleMergeTile", "TilePool");
    // The game scene's effect pools; the tiles also play the interface scene's (the parent's)
    // when it is there.
    Rewards::EffectPools::Bind(c, Rewards::EffectScene::Game);
    c.Bind<TileEffects>()
        .FromMethod([](Di::Container& owner) {
            TileEffects::Pools pools;
            for (const char* id : TileEffects::Ids) pools[id] = owner.TryResolve<MergeTileEffect::Pool>(id);
            Engine::Runtime* runtime = owner.GetRuntime();
            return std::make_shared<TileEffects>(std::move(pools), [runtime]() -> const Engine::Camera* {
                if (!runtime) return nullptr;
                auto& scenes = runtime->Scenes();
                if (auto* tagged = scenes.FindWithTag("MergeCamera", false))
                    if (auto* camera = tagged->GetComponent<Engine::Camera>()) return camera;
                return Engine::Camera::Main(scenes);
            });
        })
        .AsSingle();
    // The idle board's merge hint (ticked every frame).
    c.BindInterfacesAndSelfTo<MergePromptAnimation>().AsSingle().NonLazy();
    // The information panel under the board, its commands and the energy boost toast.
    InstallInfoPanelGame(c);
}

void InstallGameScene(Di::Container& c) {
    InstallGame(c);
    InstallStorageButton(c);
}

void InstallStorageButton(Di::Container& c) {
    // The storage button of the board screen, which opens the storage window and takes dropped
    // tiles; the storage command finds it when first needed.
    Di::BindSceneComponent<Producers::MergeStorageButton>(c).AsSingle().NonLazy();
    // The information panel's storage line reads the button's state.
    c.Bind<IStorageButtonState>().To<StorageButtonState>().AsSingle();
}

}  // namespace Pebblefen::Board
