#include "platform/async/Chain.h"

#include "platform/async/Scheduler.h"

namespace Async::Detail {

Waiter Waiter::For(ChainState& chain, std::coroutine_handle<> handle, int tag) {
    return Waiter{chain.weak_from_this(), chain.serial, handle, tag};
}

bool ChainState::HasConsumer() const {
    if (consumerPending) return true;
    for (const auto& w : awaiters) {
        auto chain = w.chain.lock();
        // An awaiter whose owner is gone will be dropped, not resumed: it sees nothing.
        if (chain && chain->IsWaiting(w.serial) && !chain->ShouldDrop()) return true;
    }
    return false;
}

void ChainState::RethrowFailure() const {
    if (status == ChainStatus::Faulted && error) std::rethrow_exception(error);
    throw CancelledError();
}

void ChainState::Attach(ChainState& awaiting, std::coroutine_handle<> handle, int tag) {
    if (&awaiting == this) throw std::logic_error("an async chain cannot await its own Handle");
    if (awaiting.scheduler != scheduler)
        throw std::logic_error("an async chain can only await chains of its own Scheduler");
    // Races that timed out leave their registrations behind; forget those before adding one, so
    // that a chain raced again and again on a long-running Handle does not pile them up.
    std::erase_if(awaiters, [](const Waiter& w) {
        auto chain = w.chain.lock();
        return !chain || !chain->IsWaiting(w.serial);
    });
    awaiters.push_back(Waiter::For(awaiting, handle, tag));
}

void ChainState::Cancel() {
    if (!Ended() && scheduler) scheduler->Cancel(*this);
}

}  // namespace Async::Detail
