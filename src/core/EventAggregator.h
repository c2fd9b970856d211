#pragma once
// Sums high-frequency currency and item movements into "Credit" and "Debit" events instead of
// one event per movement. Each event kind keeps its batch of movements; a batch is sent
//   - when it reaches FlushThreshold movements,
//   - every FlushIntervalSeconds of game time (all batches),
//   - when the app is paused or resumed (all batches).
// Sending a batch: credits (value >= 0) then debits, each side grouped by (reason,
// transaction id) in order of first arrival; per group the summed value, the balance of its
// last movement and the transaction id of its first:
//   +5, -3, +2 (one reason and id) -> Credit Value "7" (balance of the +2), Debit Value "-3".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/IApplicationLifecycle.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class Timer;
class Timers;
}  // namespace Engine

namespace Pebblefen::Core {

class ISendAnalyticsCommand;

struct EventBatchDelta {
    std::string Reason;
    std::string TransactionId;  // "None" when there is no transaction
    std::int32_t Value = 0;     // positive: gain, negative: spend
    std::int32_t Balance = 0;   // the balance after the change, 0 when the caller keeps none
};

struct EventBatch {
    std::vector<EventBatchDelta> Deltas;
};

class EventAggregator final : public Di::IInitializable, public Di::IDisposable {
public:
    using Deps = Di::Deps<ISendAnalyticsCommand, Framework::Core::IApplicationLifecycle, Engine::Timers>;

    static constexpr std::size_t FlushThreshold = 100;
    static constexpr double FlushIntervalSeconds = 60.0;

    EventAggregator(std::shared_ptr<ISendAnalyticsCommand> sendAnalyticsCommand,
                    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycleEvents,
                    std::shared_ptr<Engine::Timers> timers);
    ~EventAggregator() override;
    EventAggregator(const EventAggregator&) = delete;
    EventAggregator& operator=(const EventAggregator&) = delete;

    void Initialize() override;
    void Dispose() override;

    // Item counts are reported with value 1 and balance 0.
    template <class E>
        requires std::is_enum_v<E>
    void BatchEvent(E event, std::string_view reason, std::int32_t value, std::int32_t balance,
                    std::string_view transactionId) {
        BatchEvent(std::string_view(ToString(event)), reason, value, balance, transactionId);
    }
    void BatchEvent(std::string_view eventName, std::string_view reason, std::int32_t value, std::int32_t balance,
                    std::string_view transactionId);
    // Sends every non-empty batch now, in the order their events first arrived.
    void FlushAll();

    std::size_t PendingCount(std::string_view eventName) const;

private:
    // By value: sending may batch a new event kind, which moves the list's entries.
    void Flush(std::string eventName, EventBatch& batch);

    std::shared_ptr<ISendAnalyticsCommand> sendAnalyticsCommand_;
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycleEvents_;
    std::shared_ptr<Engine::Timers> timers_;
    std::vector<std::pair<std::string, EventBatch>> events_;  // first use order; never removed
    std::shared_ptr<Engine::Timer> flushTimer_;
    Framework::Core::IApplicationLifecycle::ListenerId pauseListener_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Core
