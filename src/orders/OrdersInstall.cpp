#include "orders/OrdersInstall.h"

#include "board/MergeGrid.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/AreaData.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/RandomUtil.h"
#include "data/records/BonusButtonEventState.h"
#include "data/records/DynamicOrderState.h"
#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveCommits.h"
#include "orders/ActiveOrderTiles.h"
#include "orders/CompleteOrderRequirementCommand.h"
#include "orders/ContinuousOrders.h"
#include "orders/DuelPointRewards.h"
#include "orders/ICosmeticEventRecords.h"
#include "orders/IFriendPool.h"
#include "orders/IMerchantOrders.h"
#include "orders/IOrderItemFlights.h"
#include "orders/IOrderRewardsSettings.h"
#include "orders/IRequirementsChecker.h"
#include "orders/IRequirementsProcessor.h"
#include "orders/IStoryEvents.h"
#include "orders/ITaskCompletions.h"
#include "orders/OrderItemFlights.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderRewards.h"
#include "orders/OrderRewardsSettings.h"
#include "orders/OrderSettings.h"
#include "orders/OrderSignals.h"
#include "orders/OrderTileMarks.h"
#include "orders/OrdersStandIns.h"
#include "orders/StoryEventsProgress.h"
#include "orders/cards/GoalCardView.h"
#include "orders/cards/IOpenTaskGrid.h"
#include "orders/cards/IShownTaskCards.h"
#include "orders/cards/ITaskCards.h"
#include "orders/cards/TaskCardView.h"
#include "orders/generation/DynamicOrderGeneration.h"
#include "orders/generation/IDynamicOrderGenerator.h"
#include "orders/generation/OrderGeneratorSignalHandler.h"
#include "platform/async/Scheduler.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"
#include "producers/storage/MergeStorage.h"
#include "rewards/RewardLedger.h"
// What the card strip is given.
#include "board/MergeGridCountCache.h"
#include "core/ILocalizedTextProvider.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/UiSystem.h"
#include "rewards/IRewardTargets.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardInfo.h"

namespace Pebblefen::Orders {

void DeclareGlobalSignals(Di::Container& c) {
    // The order road's messages, on the global bus. A serve, a completion, a hand-in and a drop
    // may be asked with nobody to hear them; so may the strip's messages until the strip is built
    // (its serve switch, the item flights and the reward burst).
    c.DeclareSignal<ServeOrderSignal>().OptionalSubscriber();
    c.DeclareSignal<CompleteOrderSignal>().OptionalSubscriber();
    c.DeclareSignal<CompleteOrderRequirementSignal>().OptionalSubscriber();
    c.DeclareSignal<DropOrdersSignal>().OptionalSubscriber();
    c.DeclareSignal<TaskCardView::ServeAvailabilitySignal>().OptionalSubscriber();
    // The strip's own: shown again after a celebration hid it (task completion and the area and
    // island celebrations send it), and its set cycled (a tutorial step will hear it).
    c.DeclareSignal<TaskCardView::VisibilitySignal>().OptionalSubscriber();
    c.DeclareSignal<TaskCardView::TaskViewRefreshedSignal>().OptionalSubscriber();
    c.DeclareSignal<TaskCardView::FocusZoneTaskSignal>().OptionalSubscriber();
    c.DeclareSignal<CollectTaskItemSignal>().OptionalSubscriber();
    c.DeclareSignal<SpawnRewardParticlesSignal>().OptionalSubscriber();
    c.DeclareSignal<FriendOrderServedSignal>().OptionalSubscriber();
    // The list's publications are heard by the task registry and the shop, which come later:
    // until then nobody listens, which is normal. A filled order is heard by its rewards.
    c.DeclareSignal<RemainingOrdersSignal>().OptionalSubscriber();
    c.DeclareSignal<RemoveOrdersSignal>().OptionalSubscriber();
    c.DeclareSignal<OrdersInitializedSignal>().OptionalSubscriber();
    c.DeclareSignal<OrderListUpdatedSignal>();
    c.DeclareSignal<FillOrderSignal>();
}

void InstallGlobal(Di::Container& c) {
    // What the order road reads of the remote settings.
    c.BindInterfacesAndSelfTo<OrderSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<OrderRewardsSettings>().AsSingle();
    // The hand-in tracking, for the whole run (eager).
    c.BindInterfacesAndSelfTo<OrderRequirementCompletionTracker>().AsSingle().NonLazy();
    // The items the active orders ask for, which the selector factory reaches when it is first
    // asked.
    c.BindInterfacesAndSelfTo<ActiveOrderTiles>().AsSingle();
}

void InstallUserInterface(Di::Container& c) {
    // What orders pay, made when first asked, and the hand-in command, eager.
    c.Bind<OrderRewards>().AsSingle();
    // Whether the story is done: orders stop paying coins then.
    c.BindInterfacesAndSelfTo<StoryEventsProgress>().AsSingle();
    c.Bind<DuelPointRewards>().AsSingle();
    c.BindInterfacesAndSelfTo<CompleteOrderRequirementCommand>().AsSingle().NonLazy();
}

void InstallGame(Di::Container& c) {
    // The board's marks refreshed after a hand-in or a completed order.
    c.BindInterfacesAndSelfTo<OrderTileMarks>().AsSingle();
    // The flights of a served order's items into its card.
    c.BindInterfacesAndSelfTo<OrderItemFlights>().AsSingle();
    // The card strip over the board, a copy of its template on the board screen's canvas, eager
    // so it hears the board and the orders from the start; the order service waits for its
    // reward bursts and the board drops items on its cards.
    c.BindInterfacesAndSelfTo<TaskCardView>()
        .FromCopyOf("Templates/TaskCardView", "MergeArea/BoardCanvas")
        .AsSingle()
        .NonLazy();
    // The goal card over an open task grid, beside it on the same canvas, eager so it hears the
    // first board that opens; the shrine's completion flies its tiles into it.
    c.BindInterfacesAndSelfTo<GoalCardView>()
        .FromCopyOf("Templates/GoalCardView", "MergeArea/BoardCanvas")
        .AsSingle()
        .NonLazy();
}

void InstallWorld(Di::Container& c) {
    // Every dynamic order generator by the family scan (each prepares its tables when it is
    // made), the handler that keeps them current and the slots' generation, both eager.
    c.BindPlugins<IDynamicOrderGenerator>();
    c.Bind<OrderGeneratorSignalHandler>().AsSingle().NonLazy();
    c.Bind<DynamicOrderGeneration>().AsSingle().NonLazy();
    // The continuous order service, eager: it seeds, rebuilds and publishes the list when the
    // island starts.
    c.BindInterfacesAndSelfTo<ContinuousOrders>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Orders
