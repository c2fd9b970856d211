#include "ui/UiInstall.h"

#include "framework/ui/AssetLoadQueue.h"
#include "framework/ui/BootHeap.h"
#include "framework/ui/BootLoadingPriority.h"

#include "core/IServerSettings.h"
#include "data/AdventureConfig.h"
#include "data/ConfigData.h"
#include "data/CosmeticsData.h"
#include "data/CurrencyData.h"
#include "data/GameData.h"
#include "data/LinkedDefinitions.h"
#include "data/NpcData.h"
#include "data/ShopConfigData.h"
#include "data/StickerBookData.h"
#include "data/TaskRequirementOverrideData.h"
#include "data/records/SettingsState.h"
#include "framework/core/Haptics.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/AnimationManager.h"
#include "framework/ui/GuiInstaller.h"
#include "framework/ui/IPopupDialogView.h"
#include "framework/ui/LateBindingAtlasRequests.h"
#include "framework/ui/PopupDialogView.h"
#include "framework/ui/QuestionPopupView.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewInstantiator.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/tween/Tweener.h"
#include "ui/AssetVariantConfig.h"
#include "ui/AssetVariantLoader.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/AudioClips.h"
#include "ui/BannerPositionView.h"
#include "ui/CommonSprites.h"
#include "ui/CreditsView.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/FancyUnlockView.h"
#include "ui/MergeTileSpriteNames.h"
#include "ui/PrivacyPolicyNewView.h"
#include "ui/RawDataAsset.h"
#include "ui/RemoteSettingsViewSettings.h"
#include "ui/SaveConflictPrompt.h"
#include "ui/SettingsController.h"
#include "ui/SettingsView.h"
#include "ui/SettingsViewOpener.h"
#include "ui/SignalView.h"
#include "ui/SpriteAtlasLoader.h"
#include "ui/TabManager.h"
#include "ui/TabManagerView.h"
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
    c.BindInterfacesAndSelfTo<SpriteAtlasLoader>().AsSingle().NonLazy();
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
    c.DeclareSignal<QuestionPopupView::ShowSignal>().OptionalSubscriber();
    c.DeclareSignal<QuestionPopupView::HideSignal>().OptionalSubscriber();
    c.DeclareSignal<PopupDialogView::ShowPopupSignal>().OptionalSubscriber();
    // The settings' reset of the avatar's position, heard by whoever walks the avatar.
    c.DeclareSignal<SettingsView::ResetPositionSignal>().OptionalSubscriber();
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
    c.BindInterfacesAndSelfTo<AtlasAssetLoader>().AsSingle().NonLazy();
    // The game data names item sprites by their keys: the atlas loader resolves them (eager, so
    // the game data has them before anything asks).
    c.Bind<MergeTileSpriteNames>()
        .FromMethod([](Di::Container& owner) {
            auto names = std::make_shared<MergeTileSpriteNames>(owner.Resolve<AtlasAssetLoader>());
            owner.Resolve<Data::GameData>()->SetMergeTileSprites(names.get());
            return names;
        })
        .AsSingle()
        .NonLazy();
    c.Bind<Data::AdventureConfig>().FromAsset("ChapterConfig").AsSingle();
    c.Bind<DecorationCatalog>().FromAsset("DecorationCatalog").AsSingle();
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
}

void InstallPreload(Di::Container& c) {
    c.BindInterfacesAndSelfTo<Ui::PrivacyPolicyNewView>().FromComponentInScene().AsSingle();
    c.Bind<Data::TestIslandConfig>().FromAsset("TestIslandConfig").AsSingle();
}

void InstallUserInterface(Di::Container& c) {
    using namespace Pebblefen::Framework::Ui;
    c.Install<Framework::Ui::GuiInstaller>();
    // The scene's popup dialog, for everything that shows one.
    c.Bind<IPopupDialogView>().To<PopupDialogView>().FromComponentInScene().NonLazy();
    // Each view gets its own binding context.
    c.Bind<Ui::BindingContext>().AsTransient().FromMethod(&Ui::BindingContext::Create);
    c.BindInterfacesAndSelfTo<DynamicViewPresenter>().FromMethod(&DynamicViewPresenter::Create).AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<CommonSprites>().AsSingle();
    // The tweens of views and components by owner (disposed with the scene), and the unlock
    // splashes' pool: one ready under "Canvas", more made from the template when they overlap.
    c.BindInterfacesAndSelfTo<AnimationManager>().AsSingle();
    c.BindMemoryPool<FancyUnlockView>().WithInitialSize(1).FromCopyOf("Templates/Views/pnlFancyUnlockView", "Canvas");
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
}

void InstallGame(Di::Container& c) {
    c.Bind<UserPromptSettings>().FromAsset("RatingUserPromptSettings").AsSingle();
    // The side tabs' registry, with its interface; it announces the data list's tabs as the
    // container starts.
    c.BindInterfacesAndSelfTo<TabManager>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Ui
