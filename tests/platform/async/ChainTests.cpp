/*
 * Starts small coroutines on a scheduler stepped by hand and checks when they run, who receives
 * their result or failure, and when a dropped one's frame is destroyed. The coroutines are probes:
 * they write to a trace, count calls or hold a DestroyFlag, through references to the test's
 * locals. The fixture's scheduler outlives those locals, so a test that uses such a flag there has
 * to finish, cancel or close the chain before it returns. Tests step the frames, then read the
 * handle, the trace and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AsyncTestSupport.h"

namespace {
using AsyncTest::DestroyFlag;
using AsyncTest::SchedulerTest;
using Trace = std::vector<std::string>;

Async::Task<int> TwoHalves(Async::Scheduler& s, Trace& trace) {
    trace.push_back("before");
    co_await s.NextFrame();
    trace.push_back("after");
    co_return 5;
}

TEST_F(SchedulerTest, StartRunsAtOnceUpToTheFirstSuspension) {
    Trace trace;
    auto h = s.Start(TwoHalves(s, trace));
    EXPECT_EQ(trace, (Trace{"before"}));
    EXPECT_FALSE(h.IsDone());
    EXPECT_EQ(s.ChainCount(), 1u);
    EXPECT_THROW(h.Result(), std::logic_error);
    Frame();
    EXPECT_EQ(trace, (Trace{"before", "after"}));
    EXPECT_TRUE(h.IsCompleted());
    EXPECT_EQ(h.Result(), 5);
    EXPECT_EQ(s.ChainCount(), 0u);
}

// With frames at 0 it throws inside Start(), before anyone holds a handle to await. The text is
// taken by value, since the frame reads it after its suspensions, when a caller's temporary would
// be gone.
Async::Task<int> FailsAfter(Async::Scheduler& s, int frames, std::string what) {
    for (int i = 0; i < frames; ++i) co_await s.NextFrame();
    throw std::runtime_error(what);
}

TEST_F(SchedulerTest, AFailureNobodyAwaitsIsReportedAtTheTopOfTheChain) {
    // The empty owner ties the chain to nothing; the name comes back as the stackTrace of the
    // reported entry.
    auto h = s.Start(FailsAfter(s, 1, "cloud save metadata unreadable"), {}, "CloudSaveCheck");
    Frame();
    EXPECT_TRUE(h.IsFaulted());
    EXPECT_TRUE(h.IsDone());
    auto reported = log.Exceptions();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].message, "cloud save metadata unreadable");
    EXPECT_EQ(reported[0].stackTrace, "CloudSaveCheck");
}

Async::Task<std::string> AwaitAndCatch(Async::Handle<int> h) {
    try {
        co_await h;
    } catch (const std::runtime_error& e) {
        co_return e.what();
    }
    co_return "no throw";
}

TEST_F(SchedulerTest, AFailureWhileAwaitedGoesToTheAwaitersOnly) {
    // Both awaiters are already waiting when the frame comes in which it throws, so each gets the
    // exception and nothing is left to report.
    auto failing = s.Start(FailsAfter(s, 1, "sign-in refused"));
    auto first = s.Start(AwaitAndCatch(failing));
    auto second = s.Start(AwaitAndCatch(failing));
    Frame();
    EXPECT_EQ(first.Result(), "sign-in refused");
    EXPECT_EQ(second.Result(), "sign-in refused");
    EXPECT_TRUE(log.Exceptions().empty());
}

TEST_F(SchedulerTest, AwaitingAChainThatAlreadyFailedRethrowsAfterItWasReported) {
    auto failing = s.Start(FailsAfter(s, 0, "asset not preloaded"));
    EXPECT_EQ(log.Exceptions().size(), 1u);  // nobody awaited it when it failed
    // Awaiting a finished chain does not suspend, so the result can be read straight after
    // Start().
    EXPECT_EQ(s.Start(AwaitAndCatch(failing)).Result(), "asset not preloaded");
    EXPECT_EQ(log.Exceptions().size(), 1u);
}

TEST_F(SchedulerTest, AFailureIsReportedWhenItsOnlyAwaiterHasLostItsOwner) {
    auto owner = std::make_shared<int>(0);
    auto failing = s.Start(FailsAfter(s, 1, "ledger entry missing"));
    auto awaiter = s.Start(AwaitAndCatch(failing), owner);
    // The scheduler does not keep the owner alive, so this ends it. In the next frame the awaiter
    // is dropped instead of resumed, and with nobody left to catch it the failure goes to the log.
    owner.reset();
    Frame();
    EXPECT_TRUE(awaiter.IsCancelled());
    ASSERT_EQ(log.Exceptions().size(), 1u);
    EXPECT_EQ(log.Exceptions()[0].message, "ledger entry missing");
}

Async::Task<int> Sum(Async::Handle<int> a, Async::Handle<int> b) { co_return co_await a + co_await b; }

TEST_F(SchedulerTest, AwaitingHandlesGivesTheirValuesToEveryAwaiter) {
    Trace trace;
    auto a = s.Start(TwoHalves(s, trace));
    auto b = s.Start(TwoHalves(s, trace));
    auto sum = s.Start(Sum(a, b));
    // The same handle twice: the first await waits, the second finds it finished and reads the
    // kept 5 again, and 5 + 5 is 10.
    auto again = s.Start(Sum(a, a));
    EXPECT_FALSE(sum.IsDone());
    Frame();
    EXPECT_EQ(sum.Result(), 10);
    EXPECT_EQ(again.Result(), 10);
}

Async::Task<void> Guarded(Async::Scheduler& s, bool& destroyed, bool& ranOn) {
    DestroyFlag guard(destroyed);
    co_await s.NextFrame();
    co_await s.Delay(5.0);
    ranOn = true;
}

TEST_F(SchedulerTest, AChainWhoseOwnerIsGoneIsDroppedAtItsNextResumption) {
    auto owner = std::make_shared<int>(0);
    bool destroyed = false, ranOn = false;
    auto h = s.Start(Guarded(s, destroyed, ranOn), owner);
    Frame();
    EXPECT_FALSE(destroyed);
    owner.reset();
    EXPECT_FALSE(destroyed);  // nothing notices until the chain would resume
    // 30 frames of 0.25 are 7.5 seconds, past the 5.0 of the delay, so the chain comes due within
    // them; it is that attempt to resume that drops it.
    Run(30);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(ranOn);
    EXPECT_TRUE(h.IsCancelled());
    EXPECT_EQ(s.ChainCount(), 0u);
    EXPECT_TRUE(log.Exceptions().empty());
}

TEST_F(SchedulerTest, AChainWhoseOwnerIsAlreadyGoneDoesNotStart) {
    Trace trace;
    std::weak_ptr<int> gone;
    {
        auto owner = std::make_shared<int>(0);
        gone = owner;
    }
    auto h = s.Start(TwoHalves(s, trace), gone);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(h.IsCancelled());
}

// The owner comes in by reference: a copy in the coroutine's frame would keep it alive, and the
// test's reset would no longer end the chain.
Async::Task<void> PollsOwner(Async::Scheduler& s, const std::shared_ptr<int>& owner, int& checks) {
    co_await s.WaitUntil([&owner, &checks] {
        ++checks;
        return owner && *owner > 0;
    });
}

TEST_F(SchedulerTest, TheConditionOfAChainWhoseOwnerIsGoneIsNotCalled) {
    auto owner = std::make_shared<int>(0);
    int checks = 0;
    auto h = s.Start(PollsOwner(s, owner, checks), owner);
    Frame();
    // One check when the wait began and one in this frame. The condition copes with a null owner,
    // so a call after the reset would go unnoticed but for this count.
    EXPECT_EQ(checks, 2);
    owner.reset();
    Frame();
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(h.IsCancelled());
}

Async::Task<std::string> AwaitGuarded(Async::Handle<void> h) {
    try {
        co_await h;
    } catch (const Async::CancelledError&) {
        co_return "cancelled";
    }
    co_return "finished";
}

// Closing ahead of the destructor destroys the waiting chains' frames then, while what they hold
// is still there; nothing starts afterwards, and the destructor does not do it twice.
TEST_F(SchedulerTest, CloseDestroysTheWaitingChainsNowAndStartsNothingAfter) {
    bool destroyed = false, ranOn = false;
    auto h = s.Start(Guarded(s, destroyed, ranOn));
    Frame();
    EXPECT_FALSE(destroyed);
    s.Close();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(h.IsCancelled());
    bool later = false, laterRan = false;
    auto after = s.Start(Guarded(s, later, laterRan));
    EXPECT_TRUE(after.IsCancelled());
    s.Close();
    EXPECT_FALSE(ranOn);
    EXPECT_FALSE(laterRan);
}

TEST_F(SchedulerTest, CancelDestroysASuspendedChainAtOnceAndItsAwaitersSeeCancelledError) {
    bool destroyed = false, ranOn = false;
    auto h = s.Start(Guarded(s, destroyed, ranOn));
    auto awaiter = s.Start(AwaitGuarded(h));
    h.Cancel();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(h.IsCancelled());
    // No frame has run since Cancel(): by the time it returns, the awaiter has already been
    // resumed and has finished.
    EXPECT_EQ(awaiter.Result(), "cancelled");
    EXPECT_THROW(h.Result(), Async::CancelledError);
    h.Cancel();  // a second time: nothing
    Run(30);
    EXPECT_FALSE(ranOn);
}

// The handle is taken by reference because it gets its value only when Start() returns. The first
// NextFrame() puts the Cancel() after that; any earlier, self would still be the empty handle.
Async::Task<void> CancelsItself(Async::Scheduler& s, Async::Handle<void>& self, Trace& trace) {
    co_await s.NextFrame();
    self.Cancel();
    trace.push_back("goes on to the next suspension");
    co_await s.NextFrame();
    trace.push_back("never");
}

TEST_F(SchedulerTest, CancelFromInsideTheChainDropsItWhenItNextSuspends) {
    Trace trace;
    Async::Handle<void> self;
    self = s.Start(CancelsItself(s, self, trace));
    Frame();
    EXPECT_TRUE(self.IsCancelled());
    Run(2);
    EXPECT_EQ(trace, (Trace{"goes on to the next suspension"}));
}

// Each number parks the chain in a different kind of wait, so the destructor meets them all. No
// frame is run in that test, so even NextFrame() stays waiting.
Async::Task<void> WaitsForever(Async::Scheduler& s, bool& destroyed, int kind) {
    DestroyFlag guard(destroyed);
    switch (kind) {
        case 0: co_await s.NextFrame(); break;
        case 1: co_await s.Delay(100.0); break;
        case 2: co_await s.RealDelay(100.0); break;
        case 3: co_await s.FixedStep(); break;
        case 4: co_await s.WaitUntil([] { return false; }); break;
    }
    co_await s.WaitUntil([] { return false; });
}

Async::Task<void> AwaitsOther(Async::Handle<void> h, bool& destroyed) {
    DestroyFlag guard(destroyed);
    co_await h;
}

Async::Task<int> OnWorker(Async::Scheduler& s, Async::WorkerPool& pool, bool& destroyed) {
    DestroyFlag guard(destroyed);
    co_return co_await s.RunOnWorker(pool, [] { return 3; });
}

TEST(SchedulerLifetime, TheDestructorDestroysEverySuspendedChainWithoutResumingIt) {
    AsyncTest::LogCapture log;
    Async::WorkerPool pool(1);
    // Flags 0 to 4 belong to the kinds of wait, 5 to a chain awaiting another and 6 to one
    // awaiting a worker. They are declared outside the scheduler's block, since its destructor is
    // what sets them.
    bool destroyed[7] = {};
    Async::Handle<void> kept;
    {
        Async::Scheduler s;
        for (int kind = 0; kind < 5; ++kind) {
            auto h = s.Start(WaitsForever(s, destroyed[kind], kind));
            if (kind == 0) kept = h;
        }
        s.Start(AwaitsOther(kept, destroyed[5]));
        s.Start(OnWorker(s, pool, destroyed[6]));
        pool.WaitIdle();  // the worker's result now waits in the queue, never to be run
        for (bool d : destroyed) EXPECT_FALSE(d);
    }
    for (bool d : destroyed) EXPECT_TRUE(d);
    EXPECT_TRUE(kept.IsCancelled());
    kept.Cancel();  // the scheduler is gone: nothing to do
    EXPECT_TRUE(log.Exceptions().empty());
}

TEST_F(SchedulerTest, UsingTheSchedulerFromAnotherThreadThrows) {
    Trace trace;
    int threw = 0;
    // The exceptions are caught inside the thread's own function, as one that left it would end
    // the program. The empty trace shows that the refused coroutine did not run even its first
    // step.
    std::thread other([&] {
        try {
            s.RunFrame({});
        } catch (const std::logic_error&) {
            ++threw;
        }
        try {
            s.Start(TwoHalves(s, trace));
        } catch (const std::logic_error&) {
            ++threw;
        }
    });
    other.join();
    EXPECT_EQ(threw, 2);
    EXPECT_TRUE(trace.empty());
}

TEST_F(SchedulerTest, PostedFunctionsRunOnTheMainThreadInTheNextFrame) {
    // A default id stands for no thread, so finding it unchanged after the join proves that Post()
    // did not run the function on the calling thread.
    std::thread::id ranOn;
    std::thread other([&] { s.Post([&] { ranOn = std::this_thread::get_id(); }); });
    other.join();
    EXPECT_EQ(ranOn, std::thread::id{});
    Frame();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
