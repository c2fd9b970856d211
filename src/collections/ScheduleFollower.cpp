/*
 * Runs the refresh callback so that rounds never overlap within one lifetime, and lets later
 * callers wait for the running one. Refresh is the core; StartRefresh and the end timer wrap it in
 * tasks that log standard exceptions. The alive_ token marks the lifetime: Cancel replaces it, and
 * a suspended round that finds its token expired leaves the shared flags alone.
 */
#include "collections/ScheduleFollower.h"

#include <chrono>
#include <exception>

#include "framework/core/ITimeProvider.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"

namespace Pebblefen::Collections {

ScheduleFollower::ScheduleFollower(std::shared_ptr<Async::Scheduler> scheduler,
                                   std::shared_ptr<Framework::Core::ITimeProvider> time, std::string name,
                                   std::function<Async::Task<void>()> refreshOnce)
    : scheduler_(std::move(scheduler)),
      time_(std::move(time)),
      name_(std::move(name)),
      refreshOnce_(std::move(refreshOnce)) {}

Async::Task<void> ScheduleFollower::Refresh() {
    std::weak_ptr<int> alive = alive_;
    if (refreshing_) {
        again_ = true;
        // The token is tested first because refreshing_ can't be read once the follower is
        // destroyed. A joined caller returns normally even when the round it waited for failed.
        auto idle = [this, alive] { return alive.expired() || !refreshing_; };
        co_await scheduler_->WaitUntil(idle);
        co_return;
    }
    refreshing_ = true;
    try {
        do {
            // Cleared before the round, so a request made during the await survives to the loop
            // test. Three requests during one round still add just one more.
            again_ = false;
            co_await refreshOnce_();
            if (alive.expired()) co_return;
        } while (again_);
    } catch (...) {
        // After Cancel the flag may already belong to a newer refresh, so an old round must not
        // clear it.
        if (!alive.expired()) refreshing_ = false;
        throw;
    }
    refreshing_ = false;
}

void ScheduleFollower::StartRefresh(const char* why) {
    auto refresh = [](ScheduleFollower* self) -> Async::Task<void> {
        try {
            co_await self->Refresh();
        } catch (const std::exception& e) {
            // The next minute tick, end timer or resume tries again.
            Engine::Log::Warning("[" + self->name_ + "] The refresh failed: " + e.what());
        }
    };
    scheduler_->Start(refresh(this), Async::Lifetime(alive_), name_ + "." + why);
}

void ScheduleFollower::ArmEndTimer(Framework::Data::SaveTime end) {
    // The minimum time counts as no end and is ruled out before the subtraction.
    if (end <= Framework::Data::SaveTime::min()) return;
    const double seconds = std::chrono::duration<double>(end - time_->Now()).count();
    // An end 45 seconds away arms the timer; one exactly 60 seconds away or already past leaves
    // any earlier timer as it was.
    if (seconds <= 0.0 || seconds >= 60.0) return;
    endTimer_ = std::make_shared<int>(0);
    endTimerDue_ =
        time_->Now() + std::chrono::duration_cast<Engine::UtcTime::duration>(std::chrono::duration<double>(seconds));
    auto fire = [](ScheduleFollower* self, double wait) -> Async::Task<void> {
        co_await self->scheduler_->Delay(wait);
        self->endTimerDue_.reset();
        try {
            co_await self->Refresh();
        } catch (const std::exception& e) {
            Engine::Log::Warning("[" + self->name_ + "] The end refresh failed: " + e.what());
        }
    };
    scheduler_->Start(fire(this, seconds), Async::Lifetime(endTimer_), name_ + ".EndTimer");
}

void ScheduleFollower::Cancel() {
    endTimer_.reset();
    endTimerDue_.reset();
    alive_ = std::make_shared<int>(0);
    refreshing_ = false;
}

}  // namespace Pebblefen::Collections
