#include "ui/UiInstall.h"

#include "core/ILocalizedTextProvider.h"
#include "core/IServerSettings.h"
#include "data/GameData.h"
#include "framework/core/Versioning.h"
#include "platform/async/Scheduler.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Preferences.h"
#include "platform/tween/Timers.h"
#include "ui/AssetUpdateCheck.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/AtlasLoadSettings.h"
#include "ui/IContentReload.h"
#include "ui/widgets/CommonUIElements.h"

#include "framework/ui/AssetLoadQueue.h"
#include "framework/ui/BootHeap.h"
#include "framework/ui/BootLoadingPriority.h"

#include "accounts/IReviewRequest.h"
#include "core/IServerSettings.h"
#include "data/AdventureConfig.h"
#include "data/ConfigData.h"
#include "data/CosmeticsData.h"
#include "data/CurrencyData.h"
#include "data/DecorationCatalog.h"
#include "data/GameData.h"
#include "data/LinkedDefinitions.h"
#include "data/NpcData.h"
#include "data/ShopConfigData.h"
#include "data/StickerBookData.h"
#include "data/TaskRequirementOverrideData.h"
#include "data/records/SettingsState.h"
#include "framework/core/Haptics.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IAsyncProcessor.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/IPlayerSessionData.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/AnimationManager.h"
#include "framework/ui/GuiInstaller.h"
#include "framework/ui/IPopupDialogView.h"
#include "framework/ui/LateBindingAtlasRequests.h"
#include "framework/ui/PopupDialogView.h"
#include "framework/ui/QuestionPopupView.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/SpriteTargetBinder.h"
#include "framework/ui/UserPromptDialogView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "framework/ui/ViewInstantiator.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/engine/UrlOpener.h"
#include "platform/tween/Tweener.h"
#include "ui/AssetVariantConfig.h"
#include "ui/AssetVariantLoader.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/AudioClips.h"
#include "ui/BannerPositionView.h"
#include "ui/CommonSprites.h"
#include "ui/CreditsView.h"
#include "ui/DynamicSpriteAtlasMap.h"
#include "ui/DynamicSpriteManager.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/FancyUnlockView.h"
#include "ui/FeedInstall.h"
#include "ui/IAreaCompletionCamera.h"
#include "ui/ISwitchLandCommand.h"
#include "ui/LoadingIconAnimator.h"
#include "ui/MergeTileSpriteNames.h"
#include "ui/PebblefenRatingPrompt.h"
#include "ui/PrivacyPolicyNewView.h"
#include "ui/RawDataAsset.h"
#include "ui/RemoteSettingsViewSettings.h"
#include "ui/RemoteSpriteLoader.h"
#include "ui/SaveConflictPrompt.h"
#include "ui/SettingsController.h"
#include "ui/SettingsView.h"
#include "ui/SettingsViewOpener.h"
#include "ui/SignalView.h"
#include "ui/SpriteAtlasLoader.h"
#include "ui/TabManager.h"
#include "ui/TabManagerView.h"
#include "ui/TutorialTag.h"
#include "ui/UserInterfaceSignal.h"
#include "ui/ViewInit.h"
#include "ui/binding/BindingContext.h"

namespace Pebblefen::Ui {

void InstallProject(Di::Container& c) {
    // The two boot experiments: drawn by the boot scene, ended by the preload scene's world
    // loader, so they outlive the boot container.
    c.Bind<Framework::Ui::BootHeap>().AsSingle();
    c.Bind<Framework::Ui::BootLoadingPriority>().AsSingle();
    c.Bind<Framework::Ui::LateBindingAtlasRequests>().AsSingle();
    // The streamed world sprites: one manager for every scene's renderers, which also answers the
    // late-binding requests for its atlases and tells the memory report what it holds.
    c.BindInterfacesAndSelfTo<DynamicSpriteManager>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<SpriteAtlasLoader>().AsSingle().NonLazy();
    // Sprites that load later go on images and world sprites through one binder, so the latest
    // request for a target wins whoever made it.
    c.Bind<Framework::Ui::SpriteTargetBinder>().AsSingle();
}

void DeclareGlobalSignals(Di::Container& c) {
    using namespace Pebblefen::Framework::Ui;
    // The view signals, for every scene below: opening and closing views is always heard (by
    // the presenter); the popups and the overlay may be fired with nobody listening.
    c.DeclareSignal<SignalView::ShowViewSignal>();
    c.DeclareSignal<SignalView::HideViewSignal>();
    c.DeclareSignal<SignalView::CloseViewSignal>();
    // The side tabs: the registry's changes and the decoration mode's show-all and hide-all.
    c.DeclareSignal<TabManagerView::UpdateTabSignal>().OptionalSubscriber();
    c.DeclareSignal<TabManagerView::RemoveTabSignal>().OptionalSubscriber();
    c.DeclareSignal<TabManagerView::TabVisibilitySignal>().OptionalSubscriber();
    for (const char* command : {"ShowTravelView", "ExploreIslandCommand", "VisitIslandCommand", "FillOrderCommand"})
        c.DeclareSignal<UserInterfaceSignal>(command);
    c.DeclareSignal<SharedOverlayView::ClickOverlaySignal>().OptionalSubscriber();
    // Objects taking and dropping tutorial tags, heard by the tutorial's tag registry.
    c.DeclareSignal<TutorialTag::TaggedSignal>().OptionalSubscriber();
    c.DeclareSignal<TutorialTag::UntaggedSignal>().OptionalSubscriber();
    c.DeclareSignal<QuestionPopupView::ShowSignal>().OptionalSubscriber();
    c.DeclareSignal<QuestionPopupView::HideSignal>().OptionalSubscriber();
    c.DeclareSignal<PopupDialogView::ShowPopupSignal>().OptionalSubscriber();
    // The settings' reset of the avatar's position, heard by whoever walks the avatar.
    c.DeclareSignal<SettingsView::ResetPositionSignal>().OptionalSubscriber();
    c.DeclareSignal<SettingsView::ResetIncompleteShrinesSignal>().OptionalSubscriber();
    DeclareFeedSignals(c);
}

void InstallGlobal(Di::Container& c) {
    c.Bind<Framework::Ui::IViewPresenterInitializer>().To<ViewInit>().AsSingle().NonLazy();
    // The content variants: the atlas loader loads the variants the variant loader chose.
    c.Bind<AssetVariantConfig>().FromAsset("AssetVariantConfig").AsSingle();
    c.Bind<Data::TaskRequirementOverrideData>().FromAsset("TaskRequirementOverrideData").AsSingle();
    c.BindInterfacesAndSelfTo<AssetVariantLoader>().AsSingle();
    // The data assets the boot preloaded, fetched now: a missing one stops the container here.
    c.Bind<Data::GameData>().FromAsset("GameData").AsSingle();
    c.Bind<Data::CustomizationLayerData>().FromAsset("CustomizationLayerData").AsSingle();
    c.Bind<Data::AtlasMappingData>().FromAsset("MergeTilesAtlasMapping").AsSingle();
    // A developer's slow-load switch, kept in the preferences.
    c.Bind<AtlasLoadSettings>()
        .FromMethod([](Di::Container& owner) {
            auto settings = std::make_shared<AtlasLoadSettings>();
            if (auto preferences = owner.TryResolve<Engine::Preferences>())
                settings->DebugLoadDelayMs = preferences->GetInt(AtlasLoadSettings::DelayPreferenceKey, 0);
            return settings;
        })
        .AsSingle();
    c.BindInterfacesAndSelfTo<AtlasAssetLoader>().AsSingle().NonLazy();
    // The game data names item sprites by their keys: the atlas loader resolves them (eager, so
    // the game data has them before anything asks).
    c.Bind<MergeTileSpriteNames>()
        .FromMethod([](Di::Container& owner) {
            auto names = std::make_shared<MergeTileSpriteNames>(owner.Resolve<AtlasAssetLoader>());
            auto gameData = owner.Resolve<Data::GameData>();
            gameData->SetMergeTileSprites(names.get());
            gameData->SetSpriteTargets(owner.Resolve<Framework::Ui::SpriteTargetBinder>());
            return names;
        })
        .AsSingle()
        .NonLazy();
    // What the streamed world sprites read of the game data: which atlas holds a stream's sprites,
    // and how a sprite that waited for its atlas comes in.
    c.Bind<DynamicSpriteAtlasMap>()
        .FromMethod([](Di::Container& owner) {
            return std::make_shared<DynamicSpriteAtlasMap>(
                DynamicSpriteAtlasMap::FromValue(owner.Resolve<Data::GameData>()->DynamicSpriteAtlasMap));
        })
        .AsSingle();
    c.Bind<DynamicSpriteAnimationSettings>()
        .FromMethod([](Di::Container& owner) {
            return std::make_shared<DynamicSpriteAnimationSettings>(
                DynamicSpriteAnimationSettings::FromValue(owner.Resolve<Data::GameData>()->DynamicSpriteAnimation));
        })
        .AsSingle();
    // Pictures named by web addresses, cached on disk; the token goes only to the allowed hosts.
    c.Bind<IRemoteImageSettings>().To<RemoteImageSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<RemoteSpriteLoader>().AsSingle();
    // The loading icon turns while atlas sprites and remote images load (it is the placeholder of
    // item sprites).
    c.BindInterfacesAndSelfTo<LoadingIconAnimator>().AsSingle().NonLazy();
    c.Bind<Data::AdventureConfig>().FromAsset("ChapterConfig").AsSingle();
    c.Bind<Data::DecorationCatalog>().FromAsset("DecorationCatalog").AsSingle();
    c.Bind<Data::WelcomeBackGiftCatalog>().FromAsset("WelcomeBackGiftCatalog").AsSingle();
    c.Bind<Data::AchievementSet>().FromAsset("AchievementSet").AsSingle().NonLazy();
    c.Bind<Data::CostumeData>().FromAsset("CostumeData").AsSingle();
    c.Bind<Data::CurrencyData>().FromAsset("CurrencyData").AsSingle();
    c.Bind<Data::CosmeticsData>().FromAsset("CosmeticsData").AsSingle();
    c.Bind<Data::StickerBookData>().FromAsset("StickerBookData").AsSingle();
    c.Bind<CatalogData>().FromAsset("Data/IAP/CatalogData").AsSingle();
    c.Bind<SocialAvatarData>().FromAsset("SocialAvatarData").AsSingle();
    c.Bind<Data::CurrencyPackCatalog>().FromAsset("CurrencyPackCatalog").AsSingle();
    c.Bind<AdMobConfig>().FromAsset("AdMobConfig").AsSingle().NonLazy();
    // The sound registry, copied from its preloaded template when first needed.
    c.Bind<AudioClips>().FromCopyOf("Prefabs/AudioClips").AsSingle();
    // The saved sound and vibration options, applied as the container starts.
    c.BindInterfacesAndSelfTo<SettingsController>().AsSingle().NonLazy();
    c.Bind<Framework::Ui::IBannerPositionView>().To<BannerPositionView>().AsSingle();
    InstallFeedGlobal(c);
}

void InstallPreload(Di::Container& c) {
    c.BindInterfacesAndSelfTo<Ui::PrivacyPolicyNewView>().FromComponentInScene().AsSingle();
    c.Bind<Data::TestIslandConfig>().FromAsset("TestIslandConfig").AsSingle();
}

void InstallUserInterface(Di::Container& c) {
    using namespace Pebblefen::Framework::Ui;
    c.Install<Framework::Ui::GuiInstaller>();
    // The shared sprites: the preloaded asset itself, created when the container starts.
    c.Bind<CommonUIElements>().FromAsset(CommonUIElements::AssetName).AsSingle().NonLazy();
    // The scene's popup dialog, for everything that shows one.
    c.Bind<IPopupDialogView>().To<PopupDialogView>().FromComponentInScene().NonLazy();
    // Each view gets its own binding context.
    c.Bind<Ui::BindingContext>().AsTransient().FromMethod(&Ui::BindingContext::Create);
    c.BindInterfacesAndSelfTo<DynamicViewPresenter>().FromMethod(&DynamicViewPresenter::Create).AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<CommonSprites>().AsSingle();
    // The tweens of views and components by owner (disposed with the scene), and the unlock
    // splashes' pool under "Canvas": one made at the first splash, more when they overlap.
    c.BindInterfacesAndSelfTo<AnimationManager>().AsSingle();
    c.BindMemoryPool<FancyUnlockView>().WithInitialSize(1).OnDemand().FromCopyOf("Templates/Views/pnlFancyUnlockView",
                                                                                 "Canvas");
    c.Bind<Ui::CreditsView>().FromComponentInScene().AsSingle();
    // The settings popup, with what it reads of the remote settings; the cloud-save prompt's
    // "yes" opens it.
    c.BindInterfacesAndSelfTo<RemoteSettingsViewSettings>().AsSingle();
    c.Bind<Ui::SettingsView>().FromComponentInScene().AsSingle();
    c.BindInterfacesAndSelfTo<SettingsViewOpener>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<SaveConflictPrompt>().AsSingle();
    // Views made on request, and the popup dialog's copies.
    c.Bind<ViewInstantiator>().FromMethod(&ViewInstantiator::Create);
    c.BindFactory<PopupDialogView>().FromCopyOf("Templates/Views/pnlPopupDialog", "Canvas");
    // The general user-prompt dialog, one copy per prompt, for the view manager.
    c.BindFactory<Framework::Ui::UserPromptDialogView>().FromCopyOf(
        Framework::Ui::UserPromptDialogView::TemplateAddress, "Canvas");
    c.Bind<Framework::Ui::ViewDisplayManager::UserPromptFactory>().FromMethod([](Di::Container& owner) {
        auto copies = owner.Resolve<Di::Factory<Framework::Ui::UserPromptDialogView>>();
        return std::make_shared<Framework::Ui::ViewDisplayManager::UserPromptFactory>(
            [copies]() -> std::shared_ptr<Framework::Ui::IUserPromptDialogView> { return copies->Create(); });
    });
    // The news window.
    InstallFeedUserInterface(c);
}

void InstallGame(Di::Container& c) {
    // The game's rating prompt.
    c.Bind<Accounts::IUserPromptAction>().To<PebblefenRatingPrompt>().AsSingle();
    // The side tabs' registry, with its interface; it announces the data list's tabs as the
    // container starts.
    c.BindInterfacesAndSelfTo<TabManager>().AsSingle().NonLazy();
    // The content update check, eager: once a minute, a new content variant offers a reload.
    c.BindInterfacesAndSelfTo<AssetUpdateCheck>().AsSingle().NonLazy();
    // The news feed's download and control.
    InstallFeedGame(c);
}

}  // namespace Pebblefen::Ui
