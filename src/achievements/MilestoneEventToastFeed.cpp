/*
 * Turns a changed statistic into a progress toast for a running event. The constructor subscribes
 * to the refresh signal, and OnRefresh looks through the running events for the statistic's own,
 * then through the free achievements for the first one still in progress. One signal fires one
 * toast at most, as the search ends at that achievement.
 */
#include "achievements/MilestoneEventToastFeed.h"

#include <stdexcept>

#include "achievements/MilestoneEventToast.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "data/LinkedDefinitions.h"
#include "framework/core/ITimeProvider.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

MilestoneEventToastFeed::MilestoneEventToastFeed(std::shared_ptr<Di::SignalBus> signals,
                                                 std::shared_ptr<AchievementSetCache> setCache,
                                                 std::shared_ptr<AchievementTracker> tracker,
                                                 std::shared_ptr<Framework::Core::ITimeProvider> time)
    : signals_(std::move(signals)),
      setCache_(std::move(setCache)),
      tracker_(std::move(tracker)),
      time_(std::move(time)) {
    if (!signals_ || !setCache_ || !tracker_ || !time_)
        throw std::invalid_argument("MilestoneEventToastFeed needs the bus, the set, the tracker and the time");
    // The handler captures this, so the subscription must not outlive the object; as the last
    // member declared, it is destroyed first, while the other members still exist.
    subscription_ =
        signals_->Subscribe<RefreshAchievementsSignal>([this](const RefreshAchievementsSignal& s) { OnRefresh(s); });
}

void MilestoneEventToastFeed::OnRefresh(const RefreshAchievementsSignal& signal) {
    if (!signal.StatId || signal.StatId->empty()) return;
    EventList running;
    if (!setCache_->TryGetActiveEvents(time_->Now(), running)) return;
    for (const auto* event : running) {
        // Several events may run at once; those counting another statistic are passed over.
        if (!event || event->StatId != *signal.StatId) continue;
        for (const auto& [id, status] : tracker_->GetEventAchievements(event->CachedName, false)) {
            if (status != Data::AchievementStatus::Unlocked) continue;
            std::int64_t current = 0, max = 0;
            tracker_->GetProgress(id, current, max);
            // A target of 0 gives nothing to count toward, and 50 of 50 has nothing left to show,
            // so the next milestone is tried.
            if (max <= 0 || current >= max) continue;
            // Nothing earned toward it yet (a change that moved nothing): no toast.
            if (current >= 1) signals_->Fire(MilestoneEventToast::Signal{current, max, {}});
            return;
        }
    }
}

}  // namespace Pebblefen::Achievements
