/*
 * Shows requests one at a time in the order asked: a nested call only queues, and the outer loop
 * picks it up. A show that throws is logged and reported, and the rest still run.
 */
#include "ViewDoubles.h"

#include <exception>

#include "platform/base/Log.h"

namespace RewardsTest {

void ImmediateViews::Invoke(Request request) {
    pending_.push_back(std::move(request));
    if (showing_) return;
    showing_ = true;
    while (!pending_.empty()) {
        const Request next = std::move(pending_.front());
        pending_.pop_front();
        try {
            Show(next);
        } catch (const std::exception& e) {
            Engine::Log::Exception(e, "[ImmediateViews] showing " + next.ViewType);
            for (const auto& handler : failed_) handler(next.LedgerRowId);
        }
    }
    showing_ = false;
}

}  // namespace RewardsTest
