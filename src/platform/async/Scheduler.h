#pragma once
// Async::Scheduler: runs the game's asynchronous chains on the main thread.
//
//   Async::Task<void> Boot(Async::Scheduler& s) {
//       co_await s.Delay(1.0);                                  // one game second
//       bool signedIn = co_await s.WithTimeout(SignIn(), 5.0);  // Task<void>: true = in time
//       auto build = co_await s.RunOnWorker(pool, [] { return ReadBuildNumber(); });
//       ...
//   }
//   scheduler.Start(Boot(scheduler), owner);
//
// One scheduler per running game, used from the thread that created it (the main thread);
// other threads reach it only through Post and RunOnWorker. The frame loop calls RunFrame once
// per frame and RunFixedStep after each fixed-rate step. RunFrame resumes, in this order:
//   1. functions from other threads (worker-job results, Post),
//   2. NextFrame waiters,
//   3. due game-time delays (earliest due first),
//   4. due real-time delays (earliest due first),
//   5. WaitUntil polls (each predicate is called once per frame).
// Waiters are resumed in the order they started waiting, and only waiters that were waiting
// before the frame began are looked at: a chain that starts a wait during RunFrame is first
// considered in the next frame. Awaiting a Handle is different: it continues right after
// the step in which that chain ended.
//
// Each resumption point checks the chain's Lifetime and cancel flag first: a chain whose owner
// is gone is dropped (its frames destroyed, its Handle cancelled) instead of resumed. An
// exception left at the top of a chain is reported with Engine::Log::Exception unless
// someone awaits the chain (see Handle.h); it never stops the frame.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/async/Chain.h"
#include "platform/async/CompletionQueue.h"
#include "platform/async/FrameTime.h"
#include "platform/async/Handle.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/async/WorkerPool.h"

namespace Async {

class Scheduler {
    enum class WaitKind : std::uint8_t { NextFrame, GameDelay, RealDelay, FixedStep };

public:
    Scheduler();
    // Destroys every chain that has not ended, without resuming it; their Handles read cancelled.
    ~Scheduler();
    // The same, ahead of the destructor: an owner whose services the waiting chains hold closes
    // the scheduler while those services are still there. Nothing starts or runs afterwards.
    void Close();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- The frame loop's side ----
    void RunFrame(const FrameTime& time);
    void RunFixedStep();
    // The time of the last RunFrame (all zero before the first); delays count from it.
    const FrameTime& Now() const { return now_; }
    // Chains started and not yet ended.
    std::size_t ChainCount() const { return chains_.size(); }
    // Any thread: runs fn on the main thread at the start of the next RunFrame. Functions
    // posted after the scheduler is gone are dropped.
    void Post(std::function<void()> fn);

    // ---- Starting chains ----
    // Runs the task at once up to its first suspension, then on from the frame loop. With an
    // owner, the chain is dropped at the first resumption point after the owner is gone (and
    // not started at all when it is already gone). `name` goes into failure reports.
    template <class T>
    Handle<T> Start(Task<T> task, Lifetime owner = {}, std::string name = {}) {
        auto state = std::shared_ptr<Detail::ResultState<T>>(new Detail::ResultState<T>(std::move(task)));
        Launch(*state, std::move(owner), std::move(name));
        return Handle<T>(std::move(state));
    }

    // ---- Waiting ----
    class WaitAwaiter {
    public:
        bool await_ready() const noexcept {
            return (kind_ == WaitKind::GameDelay || kind_ == WaitKind::RealDelay) && !(seconds_ > 0.0);
        }
        template <Detail::ChainPromise P>
        void await_suspend(std::coroutine_handle<P> h) {
            scheduler_->Register(kind_, seconds_, *h.promise().chain, h);
        }
        void await_resume() const noexcept {}

    private:
        friend class Scheduler;
        WaitAwaiter(Scheduler* s, WaitKind kind, double seconds) : scheduler_(s), kind_(kind), seconds_(seconds) {}
        Scheduler* scheduler_;
        WaitKind kind_;
        double seconds_;
    };

    WaitAwaiter NextFrame() { return {this, WaitKind::NextFrame, 0.0}; }
    // Game (scaled) seconds. Zero or less does not suspend.
    WaitAwaiter Delay(double seconds) { return {this, WaitKind::GameDelay, seconds}; }
    // Real (unscaled) seconds. Zero or less does not suspend.
    WaitAwaiter RealDelay(double seconds) { return {this, WaitKind::RealDelay, seconds}; }
    // Resumes in the next RunFixedStep.
    WaitAwaiter FixedStep() { return {this, WaitKind::FixedStep, 0.0}; }

    class ConditionAwaiter {
    public:
        bool await_ready() { return target_.predicate(); }
        template <Detail::ChainPromise P>
        void await_suspend(std::coroutine_handle<P> h) {
            scheduler_->RegisterPoll(*h.promise().chain, h, target_);
        }
        // A predicate that threw during a frame's poll throws here.
        void await_resume() const {
            if (target_.error) std::rethrow_exception(target_.error);
        }

    private:
        friend class Scheduler;
        ConditionAwaiter(Scheduler* s, std::function<bool()> predicate)
            : scheduler_(s), target_{std::move(predicate), {}} {}
        Scheduler* scheduler_;
        struct PollTarget {
            std::function<bool()> predicate;
            std::exception_ptr error;
        } target_;
    };

    // Checks at once (true: no suspension), then once per frame in the poll phase. The
    // predicate is not called for a chain whose owner is gone.
    // Compiler note (g++ 12): a lambda with captures that have destructors, made as a temporary
    // inside the co_await expression (`co_await s.WaitUntil([p] { ... })`), is destroyed twice.
    // Name it first: `auto done = [p] { ... }; co_await s.WaitUntil(done);`.
    ConditionAwaiter WaitUntil(std::function<bool()> predicate) {
        if (!predicate) throw std::invalid_argument("Scheduler::WaitUntil: empty predicate");
        return {this, std::move(predicate)};
    }

    // ---- Races ----
    // co_await gives std::optional<T> (bool for void: true = ended in time): the outcome if the
    // chain ended within the time-out, nullopt/false otherwise. Whatever loses is not cancelled:
    // a task handed in as a Task runs on as a chain of its own (with the awaiting chain's owner)
    // to its end. A failure or cancellation that wins the race is rethrown.
    template <class T>
    class TimeoutAwaiter {
    public:
        using Result = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;

        bool await_ready() const { return state_ && (state_->Ended() || !(seconds_ > 0.0)); }
        template <Detail::ChainPromise P>
        bool await_suspend(std::coroutine_handle<P> h) {
            auto& chain = *h.promise().chain;
            if (!state_) {
                state_ = std::shared_ptr<Detail::ResultState<T>>(new Detail::ResultState<T>(std::move(task_)));
                scheduler_->LaunchChild(*state_, chain);
            }
            if (state_->Ended() || !(seconds_ > 0.0)) return false;
            scheduler_->RegisterRace(chain, h, {state_.get()}, seconds_, clock_);
            return true;
        }
        Result await_resume() {
            if (!state_->Ended()) return Result{};
            if constexpr (std::is_void_v<T>) {
                state_->CopyResult();
                return true;
            } else {
                return Result(owned_ ? state_->TakeResult() : state_->CopyResult());
            }
        }

    private:
        friend class Scheduler;
        TimeoutAwaiter(Scheduler* s, Task<T> task, double seconds, WaitKind clock)
            : scheduler_(s), task_(std::move(task)), owned_(true), seconds_(seconds), clock_(clock) {
            if (!task_) throw std::invalid_argument("Scheduler::WithTimeout: empty task");
        }
        TimeoutAwaiter(Scheduler* s, std::shared_ptr<Detail::ResultState<T>> state, double seconds, WaitKind clock)
            : scheduler_(s), state_(std::move(state)), owned_(false), seconds_(seconds), clock_(clock) {
            if (!state_) throw std::invalid_argument("Scheduler::WithTimeout: empty handle");
        }
        Scheduler* scheduler_;
        Task<T> task_;
        std::shared_ptr<Detail::ResultState<T>> state_;
        bool owned_;
        double seconds_;
        WaitKind clock_;
    };

    template <class T>
    TimeoutAwaiter<T> WithTimeout(Task<T> task, double gameSeconds) {
        return {this, std::move(task), gameSeconds, WaitKind::GameDelay};
    }
    template <class T>
    TimeoutAwaiter<T> WithTimeout(const Handle<T>& handle, double gameSeconds) {
        return {this, handle.state_, gameSeconds, WaitKind::GameDelay};
    }
    template <class T>
    TimeoutAwaiter<T> WithRealTimeout(Task<T> task, double realSeconds) {
        return {this, std::move(task), realSeconds, WaitKind::RealDelay};
    }
    template <class T>
    TimeoutAwaiter<T> WithRealTimeout(const Handle<T>& handle, double realSeconds) {
        return {this, handle.state_, realSeconds, WaitKind::RealDelay};
    }

    class AnyAwaiter {
    public:
        bool await_ready() const { return FirstEnded() < states_.size(); }
        template <Detail::ChainPromise P>
        void await_suspend(std::coroutine_handle<P> h) {
            chain_ = h.promise().chain;
            std::vector<Detail::ChainState*> states;
            for (auto& s : states_) states.push_back(s.get());
            scheduler_->RegisterRace(*chain_, h, states, -1.0, WaitKind::GameDelay);
        }
        std::size_t await_resume() const { return chain_ ? static_cast<std::size_t>(chain_->resumeTag) : FirstEnded(); }

    private:
        friend class Scheduler;
        AnyAwaiter(Scheduler* s, std::vector<std::shared_ptr<Detail::ChainState>> states)
            : scheduler_(s), states_(std::move(states)) {}
        std::size_t FirstEnded() const;
        Scheduler* scheduler_;
        std::vector<std::shared_ptr<Detail::ChainState>> states_;
        Detail::ChainState* chain_ = nullptr;
    };

    // co_await gives the index of the first handle whose chain ends (in argument order when
    // several have already ended). The others are not cancelled.
    template <class... Ts>
    AnyAwaiter WhenAny(const Handle<Ts>&... handles) {
        static_assert(sizeof...(Ts) > 0, "WhenAny needs at least one handle");
        return {this, {StateOf(handles)...}};
    }

    // ---- Worker threads ----
    template <class R>
    class WorkerAwaiter {
    public:
        bool await_ready() const noexcept { return false; }
        template <Detail::ChainPromise P>
        void await_suspend(std::coroutine_handle<P> h) {
            pool_->Post([fn = std::move(fn_), job = job_, queue = scheduler_->queue_,
                         resume = scheduler_->ResumeLater(*h.promise().chain, h)]() mutable {
                try {
                    if constexpr (std::is_void_v<R>)
                        fn();
                    else
                        job->value.emplace(fn());
                } catch (...) {
                    job->error = std::current_exception();
                }
                fn = nullptr;
                queue->Push(std::move(resume));
            });
        }
        R await_resume() {
            if (job_->error) std::rethrow_exception(job_->error);
            if constexpr (!std::is_void_v<R>) return std::move(*job_->value);
        }

    private:
        friend class Scheduler;
        struct NoValue {};
        struct Job {
            std::conditional_t<std::is_void_v<R>, NoValue, std::optional<R>> value;
            std::exception_ptr error;
        };
        WorkerAwaiter(Scheduler* s, WorkerPool& pool, std::function<R()> fn)
            : scheduler_(s), pool_(&pool), fn_(std::move(fn)), job_(std::make_shared<Job>()) {}
        Scheduler* scheduler_;
        WorkerPool* pool_;
        std::function<R()> fn_;
        std::shared_ptr<Job> job_;
    };

    // Runs fn on one of the pool's threads; the chain goes on on the main thread in the next
    // RunFrame after fn returned, with its result, or with its exception rethrown. fn may
    // outlive the chain (a dropped chain does not stop a running job), so it should own what
    // it works on rather than refer to the chain's locals.
    template <class F, class R = std::invoke_result_t<std::decay_t<F>&>>
    WorkerAwaiter<R> RunOnWorker(WorkerPool& pool, F&& fn) {
        return {this, pool, std::function<R()>(std::forward<F>(fn))};
    }

private:
    friend class Detail::ChainState;

    struct Queued {
        std::uint64_t seq;
        Detail::Waiter waiter;
    };
    struct PollEntry {
        std::uint64_t seq;
        Detail::Waiter waiter;
        ConditionAwaiter::PollTarget* target;
    };
    using DelayQueue = std::map<std::pair<double, std::uint64_t>, Detail::Waiter>;

    template <class T>
    static std::shared_ptr<Detail::ChainState> StateOf(const Handle<T>& handle) {
        if (!handle.state_) throw std::invalid_argument("Scheduler::WhenAny: empty handle");
        return handle.state_;
    }

    void CheckThread(const char* what) const;
    void Launch(Detail::ChainState& chain, Lifetime owner, std::string name);
    void LaunchChild(Detail::ChainState& child, Detail::ChainState& parent);
    void Register(WaitKind kind, double seconds, Detail::ChainState& chain, std::coroutine_handle<> h, int tag = 0);
    void RegisterPoll(Detail::ChainState& chain, std::coroutine_handle<> h, ConditionAwaiter::PollTarget& target);
    void RegisterRace(Detail::ChainState& chain, std::coroutine_handle<> h,
                      const std::vector<Detail::ChainState*>& states, double seconds, WaitKind clock);
    std::function<void()> ResumeLater(Detail::ChainState& chain, std::coroutine_handle<> h);
    void Cancel(Detail::ChainState& chain);

    void Resume(const Detail::Waiter& waiter);
    void RunStep(Detail::ChainState& chain, std::coroutine_handle<> h);
    void Finish(Detail::ChainState& chain);
    void Drop(Detail::ChainState& chain);
    void Notify(Detail::ChainState& chain);
    void DrainReady();
    void ResumeListed(std::vector<Queued>& list, std::uint64_t marker);
    void ResumeDue(DelayQueue& queue, double now, std::uint64_t marker);
    void RunPolls(std::uint64_t marker);

    std::thread::id mainThread_;
    FrameTime now_;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::shared_ptr<Detail::ChainState>> chains_;  // by start order
    std::vector<Queued> nextFrame_;
    std::vector<Queued> fixedStep_;
    DelayQueue gameDelays_;
    DelayQueue realDelays_;
    std::vector<PollEntry> polls_;
    // Two spare lists the poll phase works in, kept with their room so that a frame in which
    // chains only wait allocates nothing.
    std::vector<PollEntry> pollsPolled_;
    std::vector<PollEntry> pollsKept_;
    std::deque<Detail::Waiter> ready_;  // awaiters of chains that ended, resumed after the step
    std::shared_ptr<CompletionQueue> queue_;
    int depth_ = 0;  // nesting of chain steps on the stack
    bool draining_ = false;
    bool closing_ = false;
};

}  // namespace Async
