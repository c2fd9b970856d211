/*
 * Combines a remote switch with flags in the saved order record to decide which social features
 * are open, and tells the rest of the game by signal. Initialize first brings the flags up to
 * date, then subscribes to task and order events, then announces what is already open. Later
 * events set further flags, fire the matching signal and save.
 */
#include "social/Social.h"

#include "data/records/TaskState.h"
#include "orders/IOrderSettings.h"
#include "orders/OrderSignals.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "tasks/TaskMarker.h"

namespace Pebblefen::Social {

Social::Social(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Orders::IOrderSettings> settings,
               std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders,
               std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks)
    : signals_(std::move(signals)),
      settings_(std::move(settings)),
      orders_(std::move(orders)),
      tasks_(std::move(tasks)) {}

Social::~Social() { Dispose(); }

bool Social::IsEnabled() const { return settings_->IsSocialEnabled() && orders_->Data().IsSocialOrdersAvailable; }
bool Social::IsFeedEnabled() const { return settings_->IsSocialEnabled() && orders_->Data().IsSocialFeedAvailable; }

void Social::InitializeSocial() { signals_->Fire(InitializeSignal{}); }
void Social::InitializeFeed() { signals_->Fire(InitializeFeedSignal{}); }

// Runs before Initialize reads the flags. It does not look at the remote switch, so the flags may
// be set while IsEnabled still returns false.
void Social::InitOrderState() {
    auto& state = orders_->Data();
    if (!state.IsDynamicOrdersAvailable) return;
    const bool changed = !state.IsSocialOrdersAvailable || !state.IsSocialFeedAvailable;
    state.IsSocialOrdersAvailable = true;
    state.IsSocialFeedAvailable = true;
    // Saves only on a real change, so later starts with both flags set write nothing.
    if (changed) orders_->ForceSave();
}

void Social::Initialize() {
    InitOrderState();
    subscriptions_.push_back(signals_->Subscribe<Tasks::TaskMarker::TaskCompletedSignal>(
        [this](const Tasks::TaskMarker::TaskCompletedSignal& s) { CompletedTask(s.TaskId); }));
    subscriptions_.push_back(
        signals_->Subscribe<Orders::FillOrderSignal>([this](const Orders::FillOrderSignal& s) { FillOrder(s); }));
    if (IsEnabled()) {
        InitializeSocial();
        if (IsFeedEnabled()) InitializeFeed();
    }
    // Catches a trigger task completed earlier. The social flags stay as they are here, because
    // InitOrderState has already run; it picks this up at the next start.
    if (tasks_->Data().CompletedTasksHash.count(settings_->DynamicOrdersTaskTrigger()) &&
        !orders_->Data().IsDynamicOrdersAvailable) {
        orders_->Data().IsDynamicOrdersAvailable = true;
        orders_->ForceSave();
    }
}

void Social::Dispose() { subscriptions_.clear(); }

void Social::CompletedTask(const std::string& taskId) {
    if (taskId.empty() || taskId != settings_->DynamicOrdersTaskTrigger()) return;
    auto& state = orders_->Data();
    if (settings_->IsSocialEnabled()) {
        // The flag is set before the signal fires, so a listener that asks IsEnabled already gets
        // true.
        state.IsSocialOrdersAvailable = true;
        InitializeSocial();
    } else {
        state.IsDynamicOrdersAvailable = true;
    }
    orders_->ForceSave();
}

void Social::FillOrder(const Orders::FillOrderSignal& signal) {
    const auto& id = signal.OrderData.Order.UniqueId;
    // An order without an id must not match a trigger that is empty too.
    if (id.empty() || id != settings_->SocialFeedOrderTrigger()) return;
    auto& state = orders_->Data();
    if (settings_->IsSocialEnabled()) {
        state.IsSocialFeedAvailable = true;
        InitializeFeed();
    }
    state.IsDynamicOrdersAvailable = true;
    orders_->ForceSave();
}

}  // namespace Pebblefen::Social
