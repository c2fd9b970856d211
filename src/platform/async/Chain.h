#pragma once
// The bookkeeping behind one started chain (one Scheduler::Start). Shared by the chain's
// Handles, the scheduler's registry and, weakly, by every place the chain waits in.
//
// A chain is suspended in at most one co_await at a time, but that co_await may have put the
// chain into more than one queue (a race registers with a Handle and with a timer). Each
// registration remembers the chain's resume serial; the first one to fire bumps the serial,
// which turns every other registration of the same wait stale, and a stale one is skipped.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/Lifetime.h"

namespace Async {

class Scheduler;

// Rethrown by co_await on a Handle (or a race on it) whose chain was cancelled or dropped.
class CancelledError : public std::runtime_error {
public:
    CancelledError() : std::runtime_error("Async chain was cancelled") {}
};

namespace Detail {

class ChainState;

// One registration of a suspended coroutine of a chain, waiting for something.
struct Waiter {
    std::weak_ptr<ChainState> chain;
    std::uint64_t serial = 0;
    std::coroutine_handle<> handle;
    int tag = 0;  // which source of a race fired; read back by the awaiter

    static Waiter For(ChainState& chain, std::coroutine_handle<> handle, int tag = 0);
};

enum class ChainStatus : std::uint8_t { Running, Completed, Faulted, Cancelled };

class ChainState : public std::enable_shared_from_this<ChainState> {
public:
    virtual ~ChainState() = default;

    bool Ended() const { return status != ChainStatus::Running; }
    bool IsWaiting(std::uint64_t registeredSerial) const { return !Ended() && registeredSerial == serial; }
    bool ShouldDrop() const { return cancelRequested || lifetime.Expired(); }
    // True while someone will see this chain's failure: a live awaiter, or a race that is
    // starting the chain and will look at it right after.
    bool HasConsumer() const;
    // Throws the chain's failure: its exception, or CancelledError.
    void RethrowFailure() const;

    // Adds an awaiter that is resumed when this chain ends.
    void Attach(ChainState& awaiting, std::coroutine_handle<> handle, int tag);
    // Drops the chain now, or right after its current step when it is running.
    void Cancel();

    // The typed part: the top task's frames and its result.
    virtual std::coroutine_handle<> Top() = 0;
    virtual void BindTop() = 0;  // points the top promise at this chain
    virtual bool TopDone() const = 0;
    virtual void Harvest() = 0;  // top is done: moves its value or exception here, frees frames
    virtual void DestroyFrames() = 0;

    Scheduler* scheduler = nullptr;  // null once ended or when the scheduler is gone
    Lifetime lifetime;
    std::string name;
    std::uint64_t id = 0;
    std::uint64_t serial = 0;  // bumped at each resumption
    int resumeTag = 0;
    bool running = false;  // inside a step right now: cannot be destroyed yet
    bool cancelRequested = false;
    bool consumerPending = false;
    ChainStatus status = ChainStatus::Running;
    std::exception_ptr error;
    std::vector<Waiter> awaiters;
};

}  // namespace Detail
}  // namespace Async
