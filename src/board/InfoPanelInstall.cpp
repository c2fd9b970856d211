#include "board/InfoPanelInstall.h"

#include "board/BoardInstall.h"
#include "board/ClearTrappedTileCommand.h"
#include "board/CompleteUnlockTileCommand.h"
#include "board/IStorageButtonState.h"
#include "board/Later.h"
#include "board/MergeGrid.h"
#include "board/MergeGridVfx.h"
#include "board/MergeInfoPanel.h"
#include "board/PopBubbleCommand.h"
#include "board/ProducerTileRechargeCommand.h"
#include "board/RewardQueueCommand.h"
#include "board/RewardedAdsAvailable.h"
#include "board/SellTileCommand.h"
#include "board/StartUnlockTileCommand.h"
#include "board/TileEffects.h"
#include "board/UndoSellTileCommand.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/BindSceneComponent.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Timers.h"
#include "platform/tween/Tweener.h"
#include "producers/EnergyBoostToast.h"
#include "producers/FocusProducerCommand.h"
#include "producers/IProducerFocusWorld.h"
#include "producers/ProducerUpgradeCommands.h"
#include "producers/storage/IMergeResources.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IRewardedVideoPlayer.h"
#include "rewards/RewardHistory.h"

namespace Pebblefen::Board {

void DeclareInfoPanelSignals(Di::Container& c) {
    // Fired by the panel's views; the merge chain view hears the info button (nobody until it is
    // built). The bubble signal is declared with the board's messages.
    c.DeclareSignal<SellTileCommand::Signal>();
    c.DeclareSignal<UndoSellTileCommand::Signal>();
    c.DeclareSignal<StartUnlockTileCommand::Signal>();
    c.DeclareSignal<CompleteUnlockTileCommand::Signal>();
    c.DeclareSignal<ClearTrappedTileCommand::Signal>();
    c.DeclareSignal<ProducerTileRechargeCommand::Signal>();
    c.DeclareSignal<MergeInfoPanel::MoreInfoSignal>().OptionalSubscriber();
}

void InstallInfoPanelGame(Di::Container& c) {
    // The panel as the commands reach it (the ad gate is the ad layer's, bound app-wide).
    c.Bind<Later<MergeInfoPanel>>().FromMethod(&Later<MergeInfoPanel>::In).AsSingle();
    // The commands, eager: each hears its own signal from the start.
    c.BindInterfacesAndSelfTo<SellTileCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<UndoSellTileCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<PopBubbleCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<ClearTrappedTileCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<StartUnlockTileCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<CompleteUnlockTileCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<ProducerTileRechargeCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<Producers::ProducerUpgradeCommands>().AsSingle().NonLazy();
    // The producer finder (the island world binds what it needs of the world).
    c.BindInterfacesAndSelfTo<Producers::FocusProducerCommand>().AsSingle().NonLazy();
    // The board screen's panel and the boost toast, when the scene holds them.
    Di::BindSceneComponent<MergeInfoPanel>(c).AsSingle().NonLazy();
    Di::BindSceneComponent<Producers::EnergyBoostToast>(c).AsSingle().NonLazy();
}

}  // namespace Pebblefen::Board
