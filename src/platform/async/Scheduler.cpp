/*
 * Runs coroutine chains on one thread, step by step. Launch runs a chain's first step at once; a
 * chain that suspends leaves a Waiter in a queue, which RunFrame or RunFixedStep later passes to
 * Resume. RunStep runs the coroutine to its next suspension and sends an ended chain to Finish or
 * Drop. Those move its awaiters to ready_, and DrainReady resumes them once no step is on the
 * stack. Other threads hand work over through Post.
 */
#include "platform/async/Scheduler.h"

#include "platform/base/Log.h"

namespace Async {
namespace {

// Counts chain steps on the stack; awaiters of ended chains are resumed only at the outermost
// level, so a chain never continues inside another chain's step.
class DepthScope {
public:
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int& depth_;
};

std::string_view Where(const Detail::ChainState& chain) {
    return chain.name.empty() ? std::string_view("Async chain") : std::string_view(chain.name);
}

// The chain must have faulted with its error set, because rethrowing a null exception_ptr is
// undefined.
void Report(const Detail::ChainState& chain) {
    try {
        std::rethrow_exception(chain.error);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, Where(chain));
    } catch (...) {
        Engine::Log::Exception("unknown exception", Where(chain));
    }
}

}  // namespace

Scheduler::Scheduler() : mainThread_(std::this_thread::get_id()), queue_(std::make_shared<CompletionQueue>()) {}

Scheduler::~Scheduler() { Close(); }

void Scheduler::Close() {
    if (closing_) return;
    closing_ = true;
    queue_->Close();
    auto chains = std::exchange(chains_, {});
    // Every chain is marked as ended before the first frame is destroyed, so a destructor that
    // cancels another chain finds nothing left to do.
    for (auto& [id, chain] : chains) {
        chain->status = Detail::ChainStatus::Cancelled;
        chain->scheduler = nullptr;
        chain->awaiters.clear();
    }
    // Destroying frames runs the destructors of their locals, which may still call Start,
    // Cancel or Post: those see a closing scheduler and do nothing.
    for (auto& [id, chain] : chains) chain->DestroyFrames();
}

void Scheduler::CheckThread(const char* what) const {
    if (std::this_thread::get_id() != mainThread_)
        throw std::logic_error(std::string("Async::Scheduler::") + what + " called from a thread other than its own");
}

void Scheduler::Post(std::function<void()> fn) { queue_->Push(std::move(fn)); }

// ---- The frame loop ----

void Scheduler::RunFrame(const FrameTime& time) {
    CheckThread("RunFrame");
    if (depth_ > 0) throw std::logic_error("Async::Scheduler::RunFrame called from inside a chain");
    now_ = time;
    // Waits registered from here on get a sequence number of at least marker and are left for a
    // later frame. With marker 40, wait 39 may resume now; if its chain waits again, that wait is
    // number 40 and stays queued.
    const auto marker = nextSeq_;
    for (auto& fn : queue_->TakeAll()) {
        Engine::Guarded("Async::Scheduler completion", fn);
        DrainReady();
    }
    ResumeListed(nextFrame_, marker);
    ResumeDue(gameDelays_, now_.gameTime, marker);
    ResumeDue(realDelays_, now_.realTime, marker);
    RunPolls(marker);
}

void Scheduler::RunFixedStep() {
    CheckThread("RunFixedStep");
    if (depth_ > 0) throw std::logic_error("Async::Scheduler::RunFixedStep called from inside a chain");
    ResumeListed(fixedStep_, nextSeq_);
}

void Scheduler::ResumeListed(std::vector<Queued>& list, std::uint64_t marker) {
    // Taking the list out first lets resumed chains append to it without disturbing this loop.
    auto current = std::exchange(list, {});
    std::vector<Queued> later;
    for (auto& q : current) {
        if (q.seq >= marker)
            later.push_back(std::move(q));
        else
            Resume(q.waiter);
    }
    // Waits started during this pass come after the ones that were already waiting.
    later.insert(later.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list = std::move(later);
}

// Keys are (due time, sequence), so waits resume in due order and ties in order of registration.
// Due waits are collected before any is resumed, because a resumed chain may add to the queue. A
// zero delay registered during this frame is already due but fails the marker test, so it takes
// effect next frame.
void Scheduler::ResumeDue(DelayQueue& queue, double now, std::uint64_t marker) {
    std::vector<Detail::Waiter> due;
    for (auto it = queue.begin(); it != queue.end() && it->first.first <= now;) {
        if (it->first.second < marker) {
            due.push_back(std::move(it->second));
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& w : due) Resume(w);
}

void Scheduler::RunPolls(std::uint64_t marker) {
    // The waits registered meanwhile go into the spare list; the two lists come back as spares.
    std::vector<PollEntry> current;
    current.swap(pollsPolled_);
    current.swap(polls_);
    std::vector<PollEntry> keep;
    keep.swap(pollsKept_);
    for (auto& p : current) {
        if (p.seq >= marker) {
            keep.push_back(std::move(p));
            continue;
        }
        auto chain = p.waiter.chain.lock();
        if (!chain || !chain->IsWaiting(p.waiter.serial)) continue;  // stale: forget it
        if (chain->ShouldDrop()) {
            Drop(*chain);
            DrainReady();
            continue;
        }
        // A predicate that throws leaves ready true, so its chain is resumed with the exception
        // instead of being polled again.
        bool ready = true;
        std::exception_ptr error;
        try {
            ready = p.target->predicate();
        } catch (...) {
            error = std::current_exception();
        }
        // The predicate may have ended its own chain, and with it the frame that holds target.
        if (!chain->IsWaiting(p.waiter.serial)) continue;
        if (!ready) {
            keep.push_back(std::move(p));
            continue;
        }
        // Written before Resume, since the step may destroy the frame that holds target.
        p.target->error = error;
        Resume(p.waiter);
    }
    keep.insert(keep.end(), std::make_move_iterator(polls_.begin()), std::make_move_iterator(polls_.end()));
    polls_.clear();
    polls_.swap(keep);
    keep.swap(pollsKept_);
    current.clear();
    current.swap(pollsPolled_);
}

// ---- Starting and registering ----

void Scheduler::Launch(Detail::ChainState& chain, Lifetime owner, std::string name) {
    CheckThread("Start");
    if (!chain.Top()) throw std::invalid_argument("Async::Scheduler::Start: empty task");
    chain.lifetime = std::move(owner);
    chain.name = std::move(name);
    chain.id = nextId_++;
    if (closing_ || chain.lifetime.Expired()) {
        chain.status = Detail::ChainStatus::Cancelled;
        chain.DestroyFrames();
        return;
    }
    chain.scheduler = this;
    chain.BindTop();
    // The registry keeps the chain alive without any Handle. The entry must exist before the first
    // step, which may already finish the chain and erase it.
    chains_.emplace(chain.id, chain.shared_from_this());
    RunStep(chain, chain.Top());
    DrainReady();
}

void Scheduler::LaunchChild(Detail::ChainState& child, Detail::ChainState& parent) {
    // Whoever starts the child is about to look at it, so a failure in its first step is the
    // racer's to rethrow, not something to report.
    child.consumerPending = true;
    // The flag is reset on both paths; left set, it would keep a later failure from being
    // reported.
    try {
        Launch(child, parent.lifetime, parent.name);
    } catch (...) {
        child.consumerPending = false;
        throw;
    }
    child.consumerPending = false;
}

// Delays count from the time of the last RunFrame, not from a live clock: 1.5 seconds requested at
// game time 12.0 resumes in the first frame at 13.5 or later.
void Scheduler::Register(WaitKind kind, double seconds, Detail::ChainState& chain, std::coroutine_handle<> h, int tag) {
    if (chain.scheduler != this) throw std::logic_error("an async chain awaited another Scheduler's wait");
    auto waiter = Detail::Waiter::For(chain, h, tag);
    const auto seq = nextSeq_++;
    switch (kind) {
        case WaitKind::NextFrame: nextFrame_.push_back({seq, std::move(waiter)}); break;
        case WaitKind::FixedStep: fixedStep_.push_back({seq, std::move(waiter)}); break;
        case WaitKind::GameDelay:
            gameDelays_.emplace(std::pair(now_.gameTime + seconds, seq), std::move(waiter));
            break;
        case WaitKind::RealDelay:
            realDelays_.emplace(std::pair(now_.realTime + seconds, seq), std::move(waiter));
            break;
    }
}

// target is a raw pointer into the waiting coroutine's frame, valid only while the chain still has
// this serial, so RunPolls checks that before using it.
void Scheduler::RegisterPoll(Detail::ChainState& chain, std::coroutine_handle<> h,
                             ConditionAwaiter::PollTarget& target) {
    if (chain.scheduler != this) throw std::logic_error("an async chain awaited another Scheduler's wait");
    polls_.push_back({nextSeq_++, Detail::Waiter::For(chain, h), &target});
}

// All registrations share one serial, so the first to fire makes the rest stale. Two chains raced
// with a timer get tags 0, 1 and -1; with seconds at 0 or below there is no timer.
void Scheduler::RegisterRace(Detail::ChainState& chain, std::coroutine_handle<> h,
                             const std::vector<Detail::ChainState*>& states, double seconds, WaitKind clock) {
    for (std::size_t i = 0; i < states.size(); ++i) states[i]->Attach(chain, h, static_cast<int>(i));
    if (seconds > 0.0) Register(clock, seconds, chain, h, -1);
}

// Calling the function twice is harmless, as the first call makes its waiter stale. It captures
// this and changes chain state directly, so it must run on the scheduler's thread while the
// scheduler exists.
std::function<void()> Scheduler::ResumeLater(Detail::ChainState& chain, std::coroutine_handle<> h) {
    return [this, waiter = Detail::Waiter::For(chain, h)] { Resume(waiter); };
}

void Scheduler::Cancel(Detail::ChainState& chain) {
    CheckThread("Cancel");
    Drop(chain);
    DrainReady();
}

// ---- Running steps ----

void Scheduler::Resume(const Detail::Waiter& waiter) {
    auto chain = waiter.chain.lock();
    if (!chain || !chain->IsWaiting(waiter.serial)) return;
    if (chain->ShouldDrop()) {
        Drop(*chain);
    } else {
        chain->resumeTag = waiter.tag;
        RunStep(*chain, waiter.handle);
    }
    DrainReady();
}

void Scheduler::RunStep(Detail::ChainState& chain, std::coroutine_handle<> h) {
    auto keep = chain.shared_from_this();
    // Bumped before the step, so that waits registered during it carry the new serial. Bumping
    // afterwards would make them stale at once and the chain would never resume.
    ++chain.serial;
    chain.running = true;
    {
        DepthScope depth(depth_);
        // Task bodies keep their exceptions in their promises; this only catches the
        // library's own failures, so that one chain can never stop the frame.
        Engine::Guarded(Where(chain), [h] { Detail::RunFlat(h); });
    }
    // Cleared first, because Drop only records a request while running is set. A chain that
    // completes in the same step that cancelled it counts as completed.
    chain.running = false;
    if (chain.TopDone())
        Finish(chain);
    else if (chain.cancelRequested)
        Drop(chain);
}

void Scheduler::Finish(Detail::ChainState& chain) {
    auto keep = chain.shared_from_this();
    {
        DepthScope depth(depth_);
        chain.Harvest();
    }
    chain.scheduler = nullptr;
    chains_.erase(chain.id);
    // HasConsumer reads the awaiters, so it must be asked before Notify empties them.
    if (chain.status == Detail::ChainStatus::Faulted && !chain.HasConsumer()) Report(chain);
    Notify(chain);
}

void Scheduler::Drop(Detail::ChainState& chain) {
    if (chain.Ended()) return;
    if (chain.running) {
        chain.cancelRequested = true;  // dropped as soon as its current step is over
        return;
    }
    auto keep = chain.shared_from_this();
    // The status changes before the frames go, so a local's destructor that cancels this chain
    // again returns at the Ended check.
    chain.status = Detail::ChainStatus::Cancelled;
    chain.scheduler = nullptr;
    chains_.erase(chain.id);
    {
        DepthScope depth(depth_);
        chain.DestroyFrames();
    }
    Notify(chain);
}

void Scheduler::Notify(Detail::ChainState& chain) {
    auto awaiters = std::exchange(chain.awaiters, {});
    if (closing_) return;
    for (auto& w : awaiters) ready_.push_back(std::move(w));
}

// Resume calls back into this method, but draining_ makes the nested call return, so a long line
// of chains awaiting one another unwinds in this loop rather than by recursion. When depth_ is
// above 0, the waiters stay queued until the outermost step is over.
void Scheduler::DrainReady() {
    if (depth_ > 0 || draining_) return;
    draining_ = true;
    while (!ready_.empty()) {
        auto w = std::move(ready_.front());
        ready_.pop_front();
        Resume(w);
    }
    draining_ = false;
}

// When several chains have ended, the lowest index wins; the number of states means none has.
std::size_t Scheduler::AnyAwaiter::FirstEnded() const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->Ended()) return i;
    return states_.size();
}

}  // namespace Async
