/*
 * Opens the order flags in the saved order record from three sources: the saved tasks at start, a
 * task completion while running, and a served order. Initialize catches up first and then
 * registers both listeners; Dispose takes them down again.
 */
#include "orders/SocialOrderFlags.h"

#include "data/records/TaskState.h"
#include "orders/IOrderSettings.h"
#include "orders/ITaskCompletions.h"
#include "orders/OrderSignals.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Orders {

SocialOrderFlags::SocialOrderFlags(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IOrderSettings> settings,
                                   std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders,
                                   std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks,
                                   std::shared_ptr<ITaskCompletions> completions)
    : signals_(std::move(signals)),
      settings_(std::move(settings)),
      orders_(std::move(orders)),
      tasks_(std::move(tasks)),
      completions_(std::move(completions)) {}

SocialOrderFlags::~SocialOrderFlags() { Dispose(); }

void SocialOrderFlags::Dispose() {
    // The listener captures this object, so it must be removed before the object goes. Zero means
    // none is registered, which lets the destructor repeat an earlier Dispose.
    if (completionListener_) completions_->RemoveOnCompletionRecorded(completionListener_);
    completionListener_ = 0;
    subscriptions_.clear();
}

// The flag must belong to the orders record, because that is the record saved. One already open
// returns early and costs no save.
void SocialOrderFlags::Open(bool& flag) {
    if (flag) return;
    flag = true;
    orders_->ForceSave();
}

void SocialOrderFlags::Initialize() {
    auto& state = orders_->Data();
    if (tasks_->Data().CompletedTasksHash.count(settings_->DynamicOrdersTaskTrigger()))
        Open(state.IsDynamicOrdersAvailable);
    // Runs after the trigger check, so a flag opened just above opens the other two in the same
    // start.
    if (state.IsDynamicOrdersAvailable) {
        Open(state.IsSocialOrdersAvailable);
        Open(state.IsSocialFeedAvailable);
    }
    completionListener_ = completions_->AddOnCompletionRecorded([this](const std::string& taskId) {
        // An empty id is dropped, so it cannot match an empty trigger setting.
        if (taskId.empty() || taskId != settings_->DynamicOrdersTaskTrigger()) return;
        auto& orders = orders_->Data();
        Open(settings_->IsSocialEnabled() ? orders.IsSocialOrdersAvailable : orders.IsDynamicOrdersAvailable);
    });
    subscriptions_.push_back(signals_->Subscribe<FillOrderSignal>([this](const FillOrderSignal& s) {
        if (s.OrderData.Order.UniqueId != settings_->SocialFeedOrderTrigger()) return;
        auto& orders = orders_->Data();
        Open(orders.IsDynamicOrdersAvailable);
        if (settings_->IsSocialEnabled()) Open(orders.IsSocialFeedAvailable);
    }));
}

}  // namespace Pebblefen::Orders
