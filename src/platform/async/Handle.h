#pragma once
// Async::Handle<T>: the shared view of a started chain (what Scheduler::Start returns).
//
// Copyable; every copy sees the same chain. co_await on a Handle from a Task waits until the
// chain ends and gives its value (a copy, so several chains may await one Handle), rethrows
// its exception, or throws CancelledError when it was cancelled or dropped. A chain that is
// already done gives its outcome at once. Use a Handle on the main thread only.
//
// Failure reporting, decided at the moment the chain fails:
//  - someone is waiting for it (a co_await on one of its Handles, or a WithTimeout/WhenAny
//    race that has not been decided yet, in a chain whose owner is alive): not reported at
//    the top; every such awaiter gets the exception rethrown at its co_await;
//  - nobody is waiting: reported once with Engine::Log::Exception(e, name of the chain).
// Awaiting a chain after it failed still rethrows (it was reported already).
#include <coroutine>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/async/Chain.h"
#include "platform/async/Task.h"

namespace Async {

namespace Detail {

template <class T>
struct ConstRef {
    using type = const T&;
};
template <>
struct ConstRef<void> {
    using type = void;
};

template <class T>
class ResultState final : public ChainState {
public:
    explicit ResultState(Task<T> task) : task_(std::move(task)) {}

    std::coroutine_handle<> Top() override { return task_.handle_; }
    void BindTop() override { task_.handle_.promise().chain = this; }
    bool TopDone() const override { return task_.handle_ && task_.handle_.done(); }
    void Harvest() override {
        auto& promise = task_.handle_.promise();
        if (promise.error) {
            error = promise.error;
            status = ChainStatus::Faulted;
        } else {
            if constexpr (!std::is_void_v<T>) value_ = std::move(promise.value);
            status = ChainStatus::Completed;
        }
        DestroyFrames();
    }
    void DestroyFrames() override { task_ = Task<T>{}; }

    // The outcome of an ended chain, for awaiters: a copy of the value, or the failure.
    T CopyResult() const {
        if (status != ChainStatus::Completed) RethrowFailure();
        if constexpr (std::is_void_v<T>)
            return;
        else
            return *value_;
    }
    typename ConstRef<T>::type PeekResult() const {
        if (status != ChainStatus::Completed) RethrowFailure();
        if constexpr (std::is_void_v<T>)
            return;
        else
            return *value_;
    }
    // Same, moving the value out; for the one consumer of an internal chain.
    T TakeResult() {
        if (status != ChainStatus::Completed) RethrowFailure();
        if constexpr (std::is_void_v<T>)
            return;
        else
            return std::move(*value_);
    }

private:
    struct NoValue {};
    Task<T> task_;
    [[no_unique_address]] std::conditional_t<std::is_void_v<T>, NoValue, std::optional<T>> value_;
};

}  // namespace Detail

template <class T = void>
class Handle {
public:
    Handle() = default;  // refers to no chain; IsValid() is false

    bool IsValid() const { return static_cast<bool>(state_); }
    // Ended in any way: completed, faulted or cancelled.
    bool IsDone() const { return state_ && state_->Ended(); }
    bool IsCompleted() const { return state_ && state_->status == Detail::ChainStatus::Completed; }
    bool IsFaulted() const { return state_ && state_->status == Detail::ChainStatus::Faulted; }
    bool IsCancelled() const { return state_ && state_->status == Detail::ChainStatus::Cancelled; }

    // For code outside chains: the value of a completed chain; rethrows the failure of a faulted
    // or cancelled one. Throws std::logic_error while the chain is still running.
    typename Detail::ConstRef<T>::type Result() const {
        if (!IsDone()) throw std::logic_error("Async::Handle::Result on a chain that has not ended");
        return state_->PeekResult();
    }

    // Drops the chain: its frames are destroyed without resuming them and its awaiters get
    // CancelledError. From inside the chain itself, the drop happens when it next suspends.
    // Does nothing on a chain that has ended.
    void Cancel() const {
        if (state_) state_->Cancel();
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<Detail::ResultState<T>> state) : state_(std::move(state)) {}
        bool await_ready() const { return state_->Ended(); }
        template <Detail::ChainPromise P>
        void await_suspend(std::coroutine_handle<P> awaiting) {
            state_->Attach(*awaiting.promise().chain, awaiting, 0);
        }
        T await_resume() const { return state_->CopyResult(); }

    private:
        std::shared_ptr<Detail::ResultState<T>> state_;
    };

    Awaiter operator co_await() const {
        if (!state_) throw std::logic_error("co_await on an empty Async::Handle");
        static_assert(std::is_void_v<T> || std::is_copy_constructible_v<T>,
                      "co_await on a Handle copies the value; for a move-only value await the Task itself");
        return Awaiter(state_);
    }

private:
    friend class Scheduler;
    explicit Handle(std::shared_ptr<Detail::ResultState<T>> state) : state_(std::move(state)) {}

    std::shared_ptr<Detail::ResultState<T>> state_;
};

}  // namespace Async
