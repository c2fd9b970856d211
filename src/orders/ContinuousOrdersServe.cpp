// Serving and completing orders (the order service's second half).
#include <exception>

#include "board/MergeGrid.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/records/OrderState.h"
#include "orders/ContinuousOrders.h"

#include "data/GameData.h"
#include "orders/IMerchantOrders.h"
#include "orders/IOrderItemFlights.h"
#include "orders/IOrderSettings.h"
#include "orders/IRequirementsChecker.h"
#include "orders/IRequirementsProcessor.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderRewards.h"
#include "orders/cards/TaskCardView.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "rewards/RewardSignalHandler.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Orders {

namespace {

Async::Task<void> QuitAfter(Async::Scheduler& scheduler, Engine::Runtime& runtime, double seconds) {
    co_await scheduler.Delay(seconds);
    runtime.RequestQuit(1);
}

}  // namespace

void ContinuousOrders::SetServeAvailable(bool available) {
    s_.signals->Fire(TaskCardView::ServeAvailabilitySignal{available});
}

// Both entries start a chain of their own and return at once; the chain belongs to the service.
void ContinuousOrders::ServeOrder(const ServeOrderSignal& signal) {
    s_.scheduler->Start(Serve(signal.OrderData), Async::Lifetime(alive_),
                        "serve order " + signal.OrderData.Order.UniqueId);
}

void ContinuousOrders::CompleteOrderEffects(const CompleteOrderSignal& signal) {
    s_.scheduler->Start(Complete(signal.OrderData), Async::Lifetime(alive_),
                        "complete order " + signal.OrderData.Order.UniqueId);
}

bool ContinuousOrders::BeginCompletion(const std::string& uniqueId) {
    SetServeAvailable(false);
    s_.board->ClearAllHighlightedTiles();
    if (IsInProgress(uniqueId)) {
        Engine::Log::Error("Tried to complete order already in progress!");
        return false;
    }
    completionsInProgress_.insert(uniqueId);
    return true;
}

Async::Task<void> ContinuousOrders::EndCompletion(OrderWrapper wrapper, std::optional<Entry> settled) {
    if (settled) {
        co_await FinalizeOrder(std::move(wrapper), std::move(*settled));
        co_return;
    }
    completionsInProgress_.erase(wrapper.Order.UniqueId);
    SetServeAvailable(true);
}

Async::Task<void> ContinuousOrders::Serve(OrderWrapper wrapper) {
    if (!BeginCompletion(wrapper.Order.UniqueId)) co_return;
    std::optional<Entry> settled;
    try {
        const int flown =
            co_await s_.flights->AnimateCollectOrderItems(wrapper.Order, static_cast<float>(CollectSeconds));
        if (flown > 0)
            co_await s_.scheduler->Delay(CollectSeconds);
        else
            SetServeAvailable(false);
        settled = SettleOrder(wrapper);
        if (settled) {
            // The rewards burst out of the card only once the serve has paid: a serve whose items
            // went meanwhile shows none.
            s_.signals->Fire(SpawnRewardParticlesSignal{wrapper.Order});
            auto burstOver = [this] { return !s_.rewardAnimation || !s_.rewardAnimation->AreRewardsInProgress(); };
            co_await s_.scheduler->WaitUntil(burstOver);
            // A friend's thanks: the scene plays while the strip waits; the gift was granted with
            // the order's pay and reaches the queue's head.
            if (wrapper.Order.IsSocial) {
                s_.signals->Fire(FriendOrderServedSignal{wrapper.Order});
                co_await s_.scheduler->Delay(FriendThanksSeconds);
            }
        }
    } catch (const std::exception& e) {
        TryPanic(e);
    }
    co_await EndCompletion(std::move(wrapper), std::move(settled));
}

Async::Task<void> ContinuousOrders::Complete(OrderWrapper wrapper) {
    if (!BeginCompletion(wrapper.Order.UniqueId)) co_return;
    std::optional<Entry> settled;
    try {
        // Paid and removed first, while every item is still recorded as handed in; the effects
        // follow.
        settled = SettleOrder(wrapper);
        if (settled) {
            if (wrapper.Order.IsSocial) s_.signals->Fire(FriendOrderServedSignal{wrapper.Order});
            s_.signals->Fire(SpawnRewardParticlesSignal{wrapper.Order});
            co_await s_.scheduler->Delay(CollectSeconds);
        }
    } catch (const std::exception& e) {
        TryPanic(e);
    }
    co_await EndCompletion(std::move(wrapper), std::move(settled));
}

std::optional<ContinuousOrders::Entry> ContinuousOrders::SettleOrder(const OrderWrapper& wrapper) {
    auto& state = State();
    const Data::MerchantOrderData& order = wrapper.Order;
    auto found = state.ActiveOrders.find(wrapper.Id);
    // The merchant's orders are on the strip without an active-order entry: the merchant records
    // them.
    const bool merchant = found == state.ActiveOrders.end() && s_.merchant && s_.merchant->IsMerchantOrder(wrapper.Id);
    if (found == state.ActiveOrders.end() && !merchant)
        throw std::runtime_error("Order " + wrapper.Id + " is no longer active");
    // The items may have gone while they flew (merged, sold, stored): check once more, right
    // before anything is taken or paid.
    if (!s_.tracker->CanOrderBeCompleted(order.UniqueId, order.RequirementList, *s_.checker)) {
        Engine::Log::Warning("[ContinuousOrders] The items of order " + order.UniqueId +
                             " are no longer all at hand; nothing was taken or paid");
        return std::nullopt;
    }
    const std::vector<int> completed = s_.tracker->RequirementsCompleted(order.UniqueId, order.RequirementList);

    auto commit = BeginCommit();
    // Only what is still owed: items handed in to a requirement are not taken again.
    for (std::size_t i = 0; i < order.RequirementList.size(); ++i) {
        Data::TaskRequirement owed = order.RequirementList[i];
        owed.qtyNeeded -= completed[i];
        if (owed.qtyNeeded > 0) s_.processor->RemoveRequirements({owed}, 1.0f);
    }
    // What arrives as items: once for the order, under its claim key.
    s_.rewards->GrantItemRewards(order);
    for (const auto& reward : std::vector<Data::RewardData>(s_.rewards->GetRewards(order)))
        if (!reward.IsTile())
            s_.signals->Fire(
                Rewards::RewardSignalHandler::GrantRewardSignal{reward, FillOrderReason, order.UniqueId, "", ""});
    if (merchant) {
        // Recorded filled in the same commit as the items taken and the gold paid.
        s_.merchant->RecordFilled(wrapper);
        s_.tracker->ForgetOrder(order.UniqueId);
        merchantFills_.insert(wrapper.Id);
        s_.orders->ForceSave();
        return Entry(order, false);
    }
    QueueDependentOrders(order);
    Engine::Log::Info("Removing order with id " + wrapper.Id);
    Entry entry = found->second;
    state.LastOrderServed = entry;
    state.ActiveOrders.erase(found);
    s_.tracker->ForgetOrder(order.UniqueId);
    s_.orders->ForceSave();
    return entry;
}

Async::Task<void> ContinuousOrders::FinalizeOrder(OrderWrapper wrapper, Entry entry) {
    const Data::MerchantOrderData& order = wrapper.Order;
    try {
        s_.signals->Fire(FillOrderSignal{wrapper, GetRemainingOrders()});
        // A merchant's order was never in the active orders: nothing of them changed.
        if (!merchantFills_.erase(wrapper.Id)) {
            UpdateOrderList();
            LogOrderEvent(order.UniqueId, "Completed", entry, std::nullopt);
        }
        s_.signals->Fire(OrderListUpdatedSignal{});
        AddDebugOrder();
    } catch (const std::exception& e) {
        TryPanic(e);
    }
    completionsInProgress_.erase(order.UniqueId);
    SetServeAvailable(true);
    co_return;
}

void ContinuousOrders::AddDebugOrder() {
    if (!s_.debugOrder || !s_.debugOrder->TakeDebugOrder()) return;
    Entry entry(s_.gameData->DebugOrder, false);
    entry.NpcId = SelectRandomNpc();
    // Saved and shown with the next rebuild of the list.
    State().ActiveOrders.emplace(s_.gameData->DebugOrder.UniqueId, entry);
}

void ContinuousOrders::TryPanic(const std::exception& e) {
    Engine::Log::Exception(e, "ContinuousOrders");
    if (!s_.settings->IsOrderErrorPanicEnabled() || panicking_) return;
    panicking_ = true;
    Engine::Log::Error("Order panic");
    s_.signals->Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<Ui::MessageView>(),
        .Data =
            std::any(Ui::MessageData{.Title = "Error", .Message = "An error has occured and the app must shut down."}),
        .OverlayClickClosesView = false});
    s_.scheduler->Start(QuitAfter(*s_.scheduler, *s_.runtime, PanicSeconds), {}, "order panic");
}

}  // namespace Pebblefen::Orders
