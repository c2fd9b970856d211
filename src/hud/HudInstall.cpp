#include "hud/HudInstall.h"

#include "collections/StickerBookStatus.h"
#include "core/ILocalizedTextProvider.h"
#include "data/AdventureConfig.h"
#include "data/GameData.h"
#include "data/cloud/IWorldLoaded.h"
#include "data/records/CollectionState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/SettingsState.h"
#include "data/records/TaskState.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/INumberFormatter.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "hud/BottomBarArea.h"
#include "hud/BottomBarView.h"
#include "hud/CameraBackground.h"
#include "hud/HudRewardTargets.h"
#include "hud/NewsActivator.h"
#include "hud/NewsNotification.h"
#include "hud/PlayerXpMiniView.h"
#include "hud/RewardSpriteLookup.h"
#include "hud/TabsFollowBoard.h"
#include "hud/TopBarView.h"
#include "hud/survey/SurveyInstall.h"
#include "platform/di/BindSceneComponent.h"
#include "platform/di/Container.h"
#include "platform/tween/Timers.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/UiSystem.h"
#include "producers/effects/IOnboardingSwitches.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/EnergyRegen.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/IEnergySettings.h"
#include "rewards/RewardInfo.h"
#include "rewards/ShowBuyEnergyViewCommand.h"
#include "social/Social.h"
#include "tasks/ITaskRegistry.h"
#include "tasks/TaskRegistry.h"
#include "ui/FeedController.h"
#include "ui/IAvatarPortraits.h"
#include "ui/TabManager.h"

namespace Pebblefen::Hud {

void DeclareGlobalSignals(Di::Container& c) {
    // The bars' own messages.
    c.DeclareSignal<BottomBarView::ToggleJournalIconSignal>().OptionalSubscriber();
    c.DeclareSignal<BottomBarView::ResetShopNotificationSignal>().OptionalSubscriber();
    c.DeclareSignal<BottomBarView::InventoryVisibilitySignal>().OptionalSubscriber();
    c.DeclareSignal<BottomBarView::NewBuildingSignal>().OptionalSubscriber();
    c.DeclareSignal<Hud::CameraBackground::CaptureSignal>().OptionalSubscriber();
    // The player's panel drawn on another sorting layer.
    c.DeclareSignal<PlayerXpMiniView::VisibilitySignal>().OptionalSubscriber();
    // The shops, collections and social are not built: the bars hear none of them
    // yet, and their buttons stay hidden and fire nothing.
}

void InstallUserInterface(Di::Container& c) {
    // The bottom bar (with its interfaces) and the top bar, the scene's own; the player's panel
    // (portrait, level and XP) on the top bar.
    Di::BindSceneComponent<TopBarView>(c).AsSingle().NonLazy();
    Di::BindSceneComponent<BottomBarView>(c).AsSingle().NonLazy();
    Di::BindSceneComponent<PlayerXpMiniView>(c).AsSingle().NonLazy();
    // The bottom bar's strip, which the merge camera keeps the board clear of.
    c.BindInterfacesAndSelfTo<BottomBarArea>().AsSingle();
    // Where flying rewards go, and the event buttons' reward sprites.
    c.BindInterfacesAndSelfTo<HudRewardTargets>().AsSingle();
    c.BindInterfacesAndSelfTo<RewardSpriteLookup>().AsSingle();
}

void InstallGame(Di::Container& c) {
    // The world still behind the board (in the game-start scene, under the board), and the side
    // tabs hiding while a board is open.
    Di::BindSceneComponent<Hud::CameraBackground>(c).AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<TabsFollowBoard>().AsSingle().NonLazy();
}

void InstallNews(Di::Container& c) {
    // The news feed: unlocked by its task, announced by the "News" tab.
    c.BindInterfacesAndSelfTo<NewsActivator>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<NewsNotification>().AsSingle().NonLazy();
}

void InstallGameScene(Di::Container& c) {
    InstallGame(c);
    InstallNews(c);
    InstallSurveys(c);
}

}  // namespace Pebblefen::Hud
