#include "world/WorldInstall.h"
#include "world/shrines/ShrineHealedView.h"

#include "board/MergeGrid.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/AdventureConfig.h"
#include "data/ConfigData.h"
#include "data/GameData.h"
#include "data/NpcData.h"
#include "data/cloud/IWorldLoaded.h"
#include "data/records/AdventureState.h"
#include "data/records/CraftingState.h"
#include "data/records/PlayerState.h"
#include "data/records/ResearchState.h"
#include "data/records/TaskState.h"
#include "data/records/TilemapState.h"
#include "data/records/WorldState.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "orders/IRequirementsChecker.h"
#include "platform/async/Scheduler.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/NavigationGrid.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSystem.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/EffectPools.h"
#include "rewards/RewardLedger.h"
#include "tasks/TaskMarkerServices.h"
#include "tasks/dialog/DialogPlayer.h"
#include "tasks/dialog/DialogStoryLoader.h"
#include "ui/AudioClips.h"
#include "ui/widgets/SharedWidgets.h"
#include "world/CloudSpawner.h"
#include "world/CloudsClearedNotice.h"
#include "world/MainCamera.h"
#include "world/OverlayClickHandler.h"
#include "world/adventures/AdventureTaskCards.h"
#include "world/adventures/AdventureTracker.h"
#include "world/adventures/DialogVisits.h"
#include "world/adventures/RemoteAdventureSettings.h"
#include "world/avatar/AvatarSettings.h"
#include "world/avatar/FoxController.h"
#include "world/avatar/FoxCostume.h"
#include "world/avatar/FoxTeleport.h"
#include "world/avatar/PlayerPositionTracker.h"
#include "world/avatar/SwapCostumeCommand.h"
#include "world/buildings/CraftingBuilding.h"
#include "world/buildings/CraftingBuildingRegistry.h"
#include "world/buildings/CraftingRecipeFinder.h"
#include "world/buildings/CraftingRecipes.h"
#include "world/buildings/CraftingSignals.h"
#include "world/camera/AreaCompletionCamera.h"
#include "world/camera/CameraControl.h"
#include "world/camera/DummyCameraControl.h"
#include "world/camera/InputHelper.h"
#include "world/camera/InputManager.h"
#include "world/camera/IslandControls.h"
#include "world/camera/MergeCameraFit.h"
#include "world/camera/NoMovementCameraControl.h"
#include "world/camera/PlayerCamera.h"
#include "world/camera/TaskCameraControl.h"
#include "world/camera/UICamera.h"
#include "world/decorations/DecorationEditorPanel.h"
#include "world/decorations/DecorationEditorState.h"
#include "world/decorations/DecorationModes.h"
#include "world/decorations/DecorationPlacer.h"
#include "world/decorations/DecorationView.h"
#include "world/decorations/UnlockDecorationCommand.h"
#include "world/effects/SlimeParticle.h"
#include "world/effects/Sparkles.h"
#include "world/effects/SunShine.h"
#include "world/effects/TaskRevealEffect.h"
#include "world/effects/TaskRevealPort.h"
#include "world/merchant/OrderGenerator.h"
#include "world/merchant/OrderSystemCommands.h"
#include "world/merchant/ProgressCache.h"
#include "world/merchant/TradingBuilding.h"
#include "world/objects/ForageSpawners.h"
#include "world/objects/ForagedMergeTileSpawner.h"
#include "world/objects/SpeechBubbleSpawner.h"
#include "world/objects/StartingPlayerPosition.h"
#include "world/path/FootprintEffect.h"
#include "world/path/PathRenderer.h"
#include "world/research/GiveTomeCommand.h"
#include "world/research/ResearchCommands.h"
#include "world/research/ResearchGifts.h"
#include "world/research/ResearchProgress.h"
#include "world/research/ResearchView.h"
#include "world/spawners/Butterfly.h"
#include "world/spawners/ButterflySpawner.h"
#include "world/spawners/ItemCache.h"
#include "world/spawners/ItemCacheLocator.h"
#include "world/spawners/ItemCacheSpawner.h"
#include "world/spawners/RefreshItemCacheAction.h"
#include "world/spawners/RemoteItemCacheSettings.h"
#include "world/spawners/SeedPod.h"
#include "world/spawners/SeedPodSpawner.h"
#include "world/travel/IIslandLoader.h"
#include "world/travel/IslandTravelCommands.h"
#include "world/travel/SwitchLandCommand.h"
#include "world/travel/TravelDestination.h"
#include "world/zones/CorruptionCommands.h"
#include "world/zones/CorruptionMap.h"
#include "world/zones/RepelParticles.h"
#include "world/zones/SlimeVolume.h"

namespace Pebblefen::World {

void DeclareGlobalSignals(Di::Container& c) {
    // The decoration editor: the views ask the island's placer for a mode (an island scene
    // without one hears nothing) and press its buttons; the placer tells the views whether
    // there is anything to edit, the purchase that the owned set changed.
    c.DeclareSignal<DecorationPlacer::SetModeSignal>().OptionalSubscriber();
    c.DeclareSignal<DecorationSignal>().OptionalSubscriber();
    c.DeclareSignal<EditButtonSignal>().OptionalSubscriber();
    c.DeclareSignal<RefreshCategorySignal>().OptionalSubscriber();
    c.DeclareSignal<UnlockDecorationSignal>();
    // Heard by the achievements' statistics.
    c.DeclareSignal<DecorationModeAdd::PlacedSignal>().OptionalSubscriber();
    c.DeclareSignal<DecorationView::ClosedSignal>().OptionalSubscriber();
    // Heard by the achievements' statistics.
    c.DeclareSignal<ForagedMergeTileSpawner::ItemReleasedSignal>().OptionalSubscriber();
    c.DeclareSignal<MainCamera::InitSignal>().OptionalSubscriber();
    c.DeclareSignal<CloudSpawner::CloudsClearedSignal>();
    // Fired when a task clears slime; nothing hears it yet (the corruption texture may).
    c.DeclareSignal<SlimeVolume::UpdateSlimeTextureSignal>().OptionalSubscriber();
    // Heard by the island switch's cloud grid once it comes; silent until then.
    c.DeclareSignal<PlayerCamera::ForcePositionSignal>().OptionalSubscriber();
    c.DeclareSignal<SwapCostumeCommand::Signal>().OptionalSubscriber();
    // The older research window's progress show ended (nothing needs to hear it).
    c.DeclareSignal<ResearchView::ResearchAnimationComplete>().OptionalSubscriber();
    c.DeclareSignal<FoxController::StepsTakenSignal>().OptionalSubscriber();
    c.DeclareSignal<PlayerPositionTracker::ResetSignal>();
    c.DeclareSignal<PlayerPositionTracker::MoveSignal>();
    // The research: the window asks for an item (and the HUD for the window) once they come.
    c.DeclareSignal<UnlockResearchSignal>().OptionalSubscriber();
    c.DeclareSignal<ResearchCommands::ShowResearchViewSignal>().OptionalSubscriber();
    c.DeclareSignal<ResearchProgress::ResearchCompleteSignal>();
    // The crafting buildings and their window.
    c.DeclareSignal<StartCraftJobSignal>().OptionalSubscriber();
    c.DeclareSignal<UnlockRecipeSignal>().OptionalSubscriber();
    c.DeclareSignal<UpgradeBuildingSignal>();
    c.DeclareSignal<UpdateCraftingQueueSignal>().OptionalSubscriber();
    c.DeclareSignal<UpdateCraftingRecipeSignal>().OptionalSubscriber();
    c.DeclareSignal<CraftingBuilding::ShowCraftingViewSignal>();
    c.DeclareSignal<CraftingBuilding::OfflineCraftingTimeSignal>();
    // Adventure progress may have changed (the task markers, list and cards refresh on it).
    c.DeclareSignal<AdventureStepCompletedSignal>().OptionalSubscriber();
    // Island travel: the switch to another land, the island left writing its saves, and the row
    // the open travel map refreshes.
    c.DeclareSignal<SwitchLandCommand::Signal>();
    c.DeclareSignal<SwitchLandCommand::LeavingIslandSignal>().OptionalSubscriber();
    c.DeclareSignal<IslandTravelCommands::UpdateIslandSignal>().OptionalSubscriber();
    // The full-screen reveal of some task completions.
    c.DeclareSignal<TaskRevealEffect::PlaySignal>();
    // A merchant's order set completed (the adventure tracker hears it).
    c.DeclareSignal<OrderSetCompletedSignal>().OptionalSubscriber();
    // The island's item cache asked again, or taken away (an island may have no cache spawner).
    c.DeclareSignal<ItemCacheSpawner::RefreshSignal>().OptionalSubscriber();
    c.DeclareSignal<ItemCacheSpawner::DespawnSignal>().OptionalSubscriber();
}

void InstallGlobal(Di::Container& c) {
    c.Bind<CloudSpawner>().FromComponentInScene().AsSingle();
    // Beside the cloud cover: its cleared signal as the rewards hear it.
    c.BindInterfacesAndSelfTo<CloudsClearedNotice>().AsSingle();
    // The crafting buildings of the loaded island by id, and the recipe lists every building,
    // reward and dialog changes through, for the whole run.
    c.BindInterfacesAndSelfTo<CraftingBuildingRegistry>().AsSingle();
    c.BindInterfacesAndSelfTo<CraftingRecipes>().AsSingle();
    // The running adventure and its open steps, worked out again on every progress.
    c.BindInterfacesAndSelfTo<RemoteAdventureSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<DialogVisits>().AsSingle();
    c.BindInterfacesAndSelfTo<AdventureTracker>().AsSingle();
    // The card strip shows the island tasks that are the adventure's open steps.
    c.BindInterfacesAndSelfTo<AdventureTaskCards>().AsSingle();
}

void InstallPreload(Di::Container& c) {
    c.BindFactory<RandomCloud>().FromCopyOf("RandomCloud", "CloudContainer");
    // Which islands hold an item cache, for the whole game, and the debug menu's fresh deal.
    c.BindInterfacesAndSelfTo<RemoteItemCacheSettings>().AsSingle();
    c.Bind<ItemCacheLocator>().AsSingle();
    c.Bind<RefreshItemCacheAction>().AsSingle();
}

void InstallUserInterface(Di::Container& c) {
    // The decoration editor's bar, on the interface's canvas: one for every island's editor,
    // made when an island's editor first needs it and hidden until a decoration is in hand.
    c.Bind<DecorationEditorPanel>().FromCopyOf(DecorationEditorPanel::Template, "Canvas").AsSingle();
    // The interface camera, whose zoom the pooled effects follow (when the scene has one).
    c.BindInterfacesAndSelfTo<UICamera>().FromComponentsInScene();
    // Sunshine behind a view's badge, a new one for each request.
    c.BindFactory<SunShine>().FromCopyOf(SunShine::Template, "Particles");
    c.BindInterfacesAndSelfTo<OverlayClickHandler>().AsSingle().NonLazy();
    // The recipe an upgrade reward that names none gives.
    c.Bind<CraftingRecipeFinder>().AsSingle();
    // Speech bubbles over the world, each a copy on the particles' canvas showing its icon.
    c.BindFactory<Ui::SpeechBubble, std::shared_ptr<Engine::Sprite>>().FromCopyOf(Ui::SpeechBubble::Template,
                                                                                  "Particles");
}

void InstallGame(Di::Container& c) {
    // One-off sparkles, a new one for each request.
    c.BindFactory<Sparkles>().FromCopyOf(Sparkles::Template, "Particles");
    // The slime patches' drops (made when first played).
    c.BindMemoryPool<SlimeParticle>()
        .WithInitialSize(Rewards::EffectPools::SlimeParticlePool.initialSize)
        .OnDemand()
        .FromCopyOf(Rewards::EffectPools::TemplateAddress(Rewards::EffectPools::SlimeParticlePool), "Particles");
    c.BindInterfacesAndSelfTo<MainCamera>().FromComponentInScene().AsSingle().NonLazy();
    // The input maps and the touch reader, one each for the game scene.
    c.BindInterfacesAndSelfTo<InputManager>().AsSingle();
    c.Bind<InputHelper>().AsSingle();
    // The camera rig and the cameras beside it, the scene's own; the free rig takes over after
    // every world load. ICameraControl moves nothing: the rig's users name the rig itself.
    c.Bind<CameraControl>().FromComponentInScene().AsSingle();
    c.Bind<PlayerCamera>().FromComponentInScene().AsSingle();
    c.BindInterfacesAndSelfTo<AreaCompletionCamera>().FromComponentInScene().AsSingle();
    c.BindInterfacesAndSelfTo<NoMovementCameraControl>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<DummyCameraControl>().AsSingle();
    // The board screen and the dialogs take the island's input, body and camera through it.
    c.BindInterfacesAndSelfTo<IslandControls>().AsSingle();
    c.BindInterfacesAndSelfTo<MergeCameraFit>().FromComponentInScene().AsSingle();
    // The fox's costumes: its look, and the command that changes it (the board's clothing tiles
    // hear it as the worn costume).
    c.Bind<FoxCostume>().FromComponentInScene().AsSingle();
    // The fox and how the remote settings say it moves.
    c.BindInterfacesAndSelfTo<AvatarSettings>().AsSingle();
    c.Bind<FoxController>().FromComponentInScene().AsSingle();
    // The task markers place the fox at their tasks through it.
    c.BindInterfacesAndSelfTo<FoxTeleport>().AsSingle();
    // ... and move the camera to their tasks through this one, the free rig.
    c.BindInterfacesAndSelfTo<TaskCameraControl>().AsSingle();
    // ... and play the full-screen reveal through this one.
    c.BindInterfacesAndSelfTo<TaskRevealPort>().AsSingle();
    c.BindInterfacesAndSelfTo<SwapCostumeCommand>().AsSingle().NonLazy();
    // The trail of footprints to a destination and its footprints (made when first laid).
    c.BindMemoryPool<FootprintEffect>()
        .WithInitialSize(FootprintEffect::InitialSize)
        .OnDemand()
        .FromCopyOf(FootprintEffect::Template, "Footprints");
    c.Bind<PathRenderer>().FromComponentInScene().AsSingle();
    // The one speech bubble over the fox, made on first use.
    c.Bind<SpeechBubbleSpawner>().AsSingle();
    // The island's forage spots, as the producer finder reaches them.
    c.BindInterfacesAndSelfTo<ForageSpawners>().AsSingle();
    // The research track: its rules (the research and tome rewards hand it points and tomes)
    // and the tomes received.
    c.Bind<GiveTomeCommand>().AsSingle();
    c.BindInterfacesAndSelfTo<ResearchProgress>().AsSingle().NonLazy();
    // What the research pays players who earned it before it existed.
    c.BindInterfacesAndSelfTo<ResearchGifts>().AsSingle().NonLazy();
    // The island's slime texture, one for the game, kept painted by the corruption commands
    // (the debris groups reach them as their port); the burst shown where slime is cleared.
    c.Bind<CorruptionMap>().AsSingle();
    c.Bind<RepelParticles>().FromCopyOf(RepelParticles::Template).AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<CorruptionCommands>().AsSingle().NonLazy();
    // The overlay of a healed shrine over its board (when the scene has one), which the board's
    // shrine completion shows.
    c.BindInterfacesAndSelfTo<ShrineHealedView>().FromComponentsInScene();
    // The switch between islands outlives them: it unloads one and loads the next.
    c.BindInterfacesAndSelfTo<SwitchLandCommand>().AsSingle().NonLazy();
    // Buying decorations.
    c.BindInterfacesAndSelfTo<UnlockDecorationCommand>().AsSingle().NonLazy();
    // What the player can make, as the merchant's dynamic sets see it, and their picker.
    c.Bind<ProgressCache>().AsSingle().NonLazy();
    c.Bind<OrderGenerator>().AsSingle();
}

void InstallWorld(Di::Container& c) {
    // The island's decorations and the editor's modes.
    c.BindPlugins<DecorationMode>();
    c.Bind<DecorationPlacer>().FromComponentsInScene();
    c.BindFactory<RandomCloud>().FromCopyOf("RandomCloud", "Clouds");
    // The island's butterflies and seed pods, each a new copy under its group.
    c.BindFactory<Butterfly, Engine::Cell, Engine::Vec2>().FromCopyOf(ButterflySpawner::Template,
                                                                      ButterflySpawner::Parent);
    c.BindFactory<SeedPod, Engine::Cell, Engine::Vec2>().FromCopyOf(SeedPodSpawner::Template, SeedPodSpawner::Parent);
    c.BindFactory<ItemCache, Engine::Cell, Engine::Vec2>().FromCopyOf(ItemCacheSpawner::Template,
                                                                      ItemCacheSpawner::Parent);
    // Where the fox may walk and where it is placed on this island.
    c.Bind<Engine::NavigationGrid>().FromComponentsInScene();
    c.Bind<StartingPlayerPosition>().FromComponentsInScene();
    c.Bind<TravelDestination>().FromComponentsInScene();
    c.BindInterfacesAndSelfTo<PlayerPositionTracker>().AsSingle();
    // The research window's opener, one per island.
    c.BindInterfacesAndSelfTo<ResearchCommands>().AsSingle().NonLazy();
    // Exploring and visiting islands from this one.
    c.BindInterfacesAndSelfTo<IslandTravelCommands>().AsSingle().NonLazy();
    // The merchant of the island's trading building (none without one), eager: it brings a due
    // set and puts the set on the strip when the island starts; the order service hands it the
    // merchant's served cards.
    c.Bind<TradingBuilding>().FromComponentsInScene();
    c.BindInterfacesAndSelfTo<OrderSystemCommands>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::World
