#pragma once
// Async::Task<T>: the game's one coroutine type.
//
//   Async::Task<int> CountCoins(Async::Scheduler& s) {
//       co_await s.NextFrame();
//       co_return 42;
//   }
//
// A Task is lazy: nothing runs until it is co_awaited from another Task or handed to
// Scheduler::Start. co_await runs it and gives its value; an exception thrown inside comes
// out of the co_await.
//
// Control passes between an awaiting and an awaited task by symmetric transfer, done through
// a small loop (RunFlat) rather than by returning the next handle from await_suspend: g++
// turns the latter into a tail call only when optimising, and not under AddressSanitizer, so
// a loop of a million tasks that finish at once would overflow the stack in those builds.
// With the loop, every transfer returns to RunFlat first and the stack stays flat.
#include <concepts>
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Async {

namespace Detail {
class ChainState;
template <class T>
class ResultState;

// Resumes h, then every coroutine handed on with TransferTo while it runs, one after the
// other, until one suspends without handing on. Nests: a RunFlat inside a resumed coroutine
// (a chain started from inside another chain) runs its own loop and returns.
void RunFlat(std::coroutine_handle<> h);
// From an await_suspend: `next` runs as soon as the current coroutine has suspended.
void TransferTo(std::coroutine_handle<> next) noexcept;

struct PromiseBase {
    ChainState* chain = nullptr;           // the chain this frame runs in
    std::coroutine_handle<> continuation;  // the awaiting frame; none at the top of a chain
    std::exception_ptr error;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> self) const noexcept {
            if (auto next = self.promise().continuation) TransferTo(next);
        }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

// Awaitables of this library can only be awaited from a Task: they need to know the chain.
template <class P>
concept ChainPromise = std::derived_from<P, PromiseBase>;

template <class T>
struct TaskPromise;
}  // namespace Detail

template <class T = void>
class [[nodiscard]] Task {
    static_assert(!std::is_reference_v<T>, "Async::Task<T&> is not supported; return a pointer");

public:
    using promise_type = Detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    explicit operator bool() const noexcept { return static_cast<bool>(handle_); }

    class Awaiter {
    public:
        explicit Awaiter(Handle h) : h_(h) {}
        bool await_ready() const {
            if (!h_) throw std::logic_error("co_await on an empty Async::Task");
            if (h_.done()) throw std::logic_error("Async::Task awaited twice");
            return false;
        }
        template <Detail::ChainPromise P>
        void await_suspend(std::coroutine_handle<P> awaiting) noexcept {
            h_.promise().chain = awaiting.promise().chain;
            h_.promise().continuation = awaiting;
            Detail::TransferTo(h_);
        }
        T await_resume() { return h_.promise().TakeResult(); }

    private:
        Handle h_;
    };

    Awaiter operator co_await() && noexcept { return Awaiter(handle_); }
    Awaiter operator co_await() & noexcept { return Awaiter(handle_); }

private:
    friend struct Detail::TaskPromise<T>;
    friend class Detail::ResultState<T>;
    explicit Task(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    Handle handle_;
};

namespace Detail {

template <class T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;

    Task<T> get_return_object() { return Task<T>(std::coroutine_handle<TaskPromise>::from_promise(*this)); }
    void return_value(T v) { value.emplace(std::move(v)); }
    T TakeResult() {
        if (error) std::rethrow_exception(error);
        return std::move(*value);
    }
};

template <>
struct TaskPromise<void> : PromiseBase {
    Task<void> get_return_object() { return Task<void>(std::coroutine_handle<TaskPromise>::from_promise(*this)); }
    void return_void() const noexcept {}
    void TakeResult() const {
        if (error) std::rethrow_exception(error);
    }
};

}  // namespace Detail
}  // namespace Async
