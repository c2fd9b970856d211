/*
 * Collects movements per event name and turns each batch into a few summed analytics events.
 * BatchEvent appends to one batch and flushes it when full, while the timer and the application
 * listener go through FlushAll. Flush empties a batch before sending it, because the analytics
 * command may call back into BatchEvent and change the same list. The timed and pause flushes
 * exist only between Initialize and Dispose.
 */
#include "core/EventAggregator.h"

#include <algorithm>

#include "core/ISendAnalyticsCommand.h"
#include "platform/tween/Timer.h"
#include "platform/tween/Timers.h"

namespace Pebblefen::Core {
namespace {
struct Group {
    std::string reason, transactionId;
    std::int64_t value = 0;
    std::int32_t balance = 0;
};

// Groups by (reason, transaction id) in order of first arrival.
std::vector<Group> GroupDeltas(const std::vector<EventBatchDelta>& deltas, bool credits) {
    std::vector<Group> groups;
    for (const auto& d : deltas) {
        // Zero counts as a credit, so each movement lands on exactly one side.
        if ((d.Value >= 0) != credits) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.reason == d.Reason && g.transactionId == d.TransactionId;
        });
        // insert returns a valid iterator to the new group; the old one may dangle once the vector
        // grows.
        if (it == groups.end()) it = groups.insert(groups.end(), Group{d.Reason, d.TransactionId});
        it->value += d.Value;
        // Overwritten each time, so the last movement's balance stays. For one reason and id, +5
        // (balance 5), -3 (2), +2 (4) reports a credit of 7 with balance 4 and a debit of -3 with
        // balance 2.
        it->balance = d.Balance;
    }
    return groups;
}
}  // namespace

EventAggregator::EventAggregator(std::shared_ptr<ISendAnalyticsCommand> sendAnalyticsCommand,
                                 std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycleEvents,
                                 std::shared_ptr<Engine::Timers> timers)
    : sendAnalyticsCommand_(std::move(sendAnalyticsCommand)),
      lifecycleEvents_(std::move(lifecycleEvents)),
      timers_(std::move(timers)) {}

EventAggregator::~EventAggregator() { Dispose(); }

void EventAggregator::Initialize() {
    pauseListener_ = lifecycleEvents_->AddOnApplicationPaused([this](bool) { FlushAll(); });
    flushTimer_ = timers_->Register(
        FlushIntervalSeconds, [this] { FlushAll(); }, {}, /*looped*/ true,
        /*realTime*/ false, Async::Lifetime(alive_));
}

void EventAggregator::Dispose() {
    // exchange clears the id and then the timer as they are handed over, so a second call, such as
    // the destructor's, finds nothing left to undo.
    if (pauseListener_ != 0) lifecycleEvents_->RemoveOnApplicationPaused(std::exchange(pauseListener_, 0));
    if (flushTimer_) timers_->Cancel(std::exchange(flushTimer_, nullptr));
}

void EventAggregator::BatchEvent(std::string_view eventName, std::string_view reason, std::int32_t value,
                                 std::int32_t balance, std::string_view transactionId) {
    auto it = std::find_if(events_.begin(), events_.end(), [&](const auto& e) { return e.first == eventName; });
    if (it == events_.end()) it = events_.insert(events_.end(), {std::string(eventName), EventBatch{}});
    it->second.Deltas.push_back({std::string(reason), std::string(transactionId), value, balance});
    if (it->second.Deltas.size() >= FlushThreshold) Flush(it->first, it->second);
}

// The size is read again on each turn, so a kind first batched during this pass is reached in it
// too.
void EventAggregator::FlushAll() {
    // By index: sending may batch a new event kind and grow the list.
    for (std::size_t i = 0; i < events_.size(); ++i) Flush(events_[i].first, events_[i].second);
}

void EventAggregator::Flush(std::string eventName, EventBatch& batch) {
    if (batch.Deltas.empty()) return;
    // Taken out first, so a movement batched while sending waits for the next flush.
    auto deltas = std::exchange(batch.Deltas, {});
    // From here on only the local deltas are used: a send that adds an event kind can reallocate
    // events_ and leave `batch` dangling.
    for (bool credits : {true, false}) {
        for (const auto& g : GroupDeltas(deltas, credits)) {
            Framework::Core::EventParameters parameters{{"Type", credits ? "Credit" : "Debit"},
                                                        {"Reason", g.reason},
                                                        {"Balance", std::to_string(g.balance)},
                                                        {"Value", std::to_string(g.value)},
                                                        {"TransactionId", g.transactionId}};
            sendAnalyticsCommand_->Invoke(std::string_view(eventName), parameters);
        }
    }
}

std::size_t EventAggregator::PendingCount(std::string_view eventName) const {
    auto it = std::find_if(events_.begin(), events_.end(), [&](const auto& e) { return e.first == eventName; });
    return it == events_.end() ? 0 : it->second.Deltas.size();
}

}  // namespace Pebblefen::Core
