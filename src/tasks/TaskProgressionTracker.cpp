/*
 * Keeps a (completed, total) pair per task set by listening to the registry's added and removed
 * cards, and one more pair for the orders from their signal. Task cards change the totals one by
 * one, while each orders signal replaces its pair whole. Whether a card counts as completed is
 * looked up in the saved task record.
 */
#include "tasks/TaskProgressionTracker.h"

#include <algorithm>

#include "data/records/TaskState.h"
#include "orders/OrderSignals.h"
#include "platform/di/SignalBus.h"
#include "tasks/TaskData.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskRegistry.h"

namespace Pebblefen::Tasks {

namespace {
// The task id behind an island-task card, or none.
const std::string* TaskIdOf(const Orders::TaskCardInfo& card) {
    // The pointer returned leads into the task's data, so it is for immediate use and not for
    // storing. Order cards and cards whose marker is gone give null.
    if (card.Type != Orders::TaskCardInfo::TaskType::Task) return nullptr;
    const auto* marker = std::any_cast<std::weak_ptr<TaskMarker>>(&card.Data);
    auto locked = marker ? marker->lock() : nullptr;
    return locked && locked->Data() ? &locked->Data()->CachedName() : nullptr;
}
}  // namespace

TaskProgressionTracker::TaskProgressionTracker(std::shared_ptr<TaskRegistry> registry,
                                               std::shared_ptr<TaskRecord> taskState,
                                               std::shared_ptr<Di::SignalBus> signals)
    : registry_(std::move(registry)), taskState_(std::move(taskState)), signals_(std::move(signals)) {}

TaskProgressionTracker::~TaskProgressionTracker() = default;

void TaskProgressionTracker::Initialize() {
    added_ = registry_->AddOnTaskAdded([this](const TaskRegistry::Card& card) {
        const std::string* id = TaskIdOf(*card);
        if (!id) return;
        // A set's first card creates its pair at (0, 0). Three cards of which one is already
        // completed end at (1, 3).
        auto& [completed, total] = progress_[card->SetNameId];
        ++total;
        if (taskState_->Data().CompletedTasksHash.count(*id)) ++completed;
    });
    // The orders' count, where the orders are installed.
    if (signals_->IsDeclared<Orders::RemainingOrdersSignal>())
        subscription_ =
            signals_->Subscribe<Orders::RemainingOrdersSignal>([this](const Orders::RemainingOrdersSignal& s) {
                SetOrdersProgress(s.OrdersCount, static_cast<int>(s.RemainingOrders.size()));
            });
    removed_ = registry_->AddOnTaskRemoved([this](const TaskRegistry::Card& card) {
        const std::string* id = TaskIdOf(*card);
        auto it = progress_.find(card->SetNameId);
        if (!id || it == progress_.end()) return;
        auto& [completed, total] = it->second;
        // Mirrors the adding: a completed task leaves both numbers, an open one only the total.
        // The clamps keep either from going below zero.
        total = std::max(0, total - 1);
        if (taskState_->Data().CompletedTasksHash.count(*id)) completed = std::max(0, completed - 1);
    });
}

void TaskProgressionTracker::Dispose() {
    subscription_ = {};
    registry_->RemoveOnTaskAdded(added_);
    registry_->RemoveOnTaskRemoved(removed_);
}

std::pair<int, int> TaskProgressionTracker::GetProgress(const std::string& key) const {
    auto it = progress_.find(key);
    return it == progress_.end() ? std::pair<int, int>{0, 0} : it->second;
}

bool TaskProgressionTracker::IsCompleted(const std::string& key) const {
    const auto [completed, total] = GetProgress(key);
    // The test of the total keeps an unknown or emptied set at (0, 0) from passing as completed.
    return completed == total && total != 0;
}

void TaskProgressionTracker::IncrementProgress(const std::string& key) {
    // Uses find and not operator[], so an unknown key creates no entry.
    if (auto it = progress_.find(key); it != progress_.end()) ++it->second.first;
}

void TaskProgressionTracker::RevertProgress(const std::string& key) {
    if (auto it = progress_.find(key); it != progress_.end() && it->second.first > 0) --it->second.first;
}

void TaskProgressionTracker::SetOrdersProgress(int ordersCount, int remaining) {
    // With 5 orders of which 2 remain, the pair becomes (3, 5).
    progress_[OrdersKey] = {ordersCount - remaining, ordersCount};
}

}  // namespace Pebblefen::Tasks
