/*
 * Drains the reward sets on the stack of the first Invoke: showing_ marks its loop as running, so
 * an Invoke made from inside a grant, a close action or a failure handler only appends to pending_
 * for that loop to pick up.
 */
#include "rewards/RewardViewStandIn.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardSignalHandler.h"

namespace Pebblefen::Rewards {

RewardViewStandIn::RewardViewStandIn(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<RewardLanding> landing)
    : signals_(std::move(signals)), landing_(std::move(landing)) {}

void RewardViewStandIn::Invoke(Request request) {
    if (!request.Data) return;
    pending_.push_back(std::move(request));
    if (showing_) return;
    showing_ = true;
    while (!pending_.empty()) {
        // Taken out before the pop, since Show holds references into the request while its items
        // land.
        const Request next = std::move(pending_.front());
        pending_.pop_front();
        try {
            Show(next);
        } catch (const std::exception& e) {
            // A set that throws skips its remaining items and its OnClose; the loop then goes on
            // to the next set.
            Engine::Log::Exception(e, "[RewardQueue] showing " + next.ViewType);
            for (const auto& handler : failed_) handler(next.Data->LedgerRowId);
        }
    }
    showing_ = false;
}

void RewardViewStandIn::Show(const Request& request) {
    const auto& data = *request.Data;
    ++shown_;
    const auto order = RewardLanding::Order(data);
    for (int index = 0; index < static_cast<int>(order.size()); ++index) {
        const auto& item = order[static_cast<std::size_t>(index)];
        // The index is the place in landing order, display-only items included: three items of row
        // 7 land as (7, 0), (7, 1), (7, 2).
        landing_->Land(data.LedgerRowId, index, [&] {
            if (!item.DisplayOnly)
                signals_->Fire(RewardSignalHandler::GrantRewardSignal{item.Reward, item.Reason, data.TransactionId,
                                                                       data.EventId, data.EventInstanceId});
        });
    }
    if (data.OnClose) data.OnClose();
}

}  // namespace Pebblefen::Rewards
