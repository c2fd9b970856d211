/*
 * Works out how many repeating reward cycles the pass points are worth beyond the last free
 * milestone, and stores how many were claimed. CanClaim, GetOutstandingCycleCount and GetState all
 * build on GetOverflow, which takes the price of the claimed cycles off the points above the
 * target. The wallet is only read, so raising the stored count is what lowers the overflow on the
 * next call. That count is text inside the saved PremiumEventTracks list: reading it means parsing
 * an entry, and changing it means replacing one.
 */
#include "achievements/GlimmercupPassDeluxeRewardTracker.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "achievements/EventData.h"
#include "achievements/PurchasePremiumTrackCommand.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/AchievementTracker.h"
#include "framework/data/ISaveManager.h"
#include "framework/rewards/ICurrencyTracker.h"

namespace Pebblefen::Achievements {

using Data::AchievementStatus;

GlimmercupPassDeluxeRewardTracker::GlimmercupPassDeluxeRewardTracker(
    std::shared_ptr<Framework::Rewards::ICurrencyTracker> wallet, std::shared_ptr<AchievementTracker> tracker,
    std::shared_ptr<Record> record)
    : wallet_(std::move(wallet)), tracker_(std::move(tracker)), record_(std::move(record)) {
    if (!wallet_ || !tracker_ || !record_)
        throw std::invalid_argument("The deluxe reward tracker is missing a service");
}

std::string GlimmercupPassDeluxeRewardTracker::ClaimedPrefix(const std::string& name) { return name + ClaimedInfix; }

int GlimmercupPassDeluxeRewardTracker::GetClaimedCycles(const std::string& name) const {
    const std::string prefix = ClaimedPrefix(name);
    for (const auto& entry : record_->Data().PremiumEventTracks) {
        if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) continue;
        int count = 0;
        const char* first = entry.data() + prefix.size();
        const char* last = entry.data() + entry.size();
        const auto [end, error] = std::from_chars(first, last, count);
        // The whole rest of the entry has to be a number that fits an int. An ending such as "7x"
        // is passed over and the search goes on.
        if (error == std::errc() && end == last) return count;
    }
    return 0;
}

void GlimmercupPassDeluxeRewardTracker::IncrementClaimedCyclesBy(const std::string& name, int count) {
    if (count < 1) return;
    // Read before the old entries are erased; afterwards the count would come back as 0.
    const int current = GetClaimedCycles(name);
    const std::string prefix = ClaimedPrefix(name);
    auto& tracks = record_->Data().PremiumEventTracks;
    // Removes every entry with the prefix, including ones that do not parse, so that the one added
    // below is the only one left.
    tracks.erase(std::remove_if(tracks.begin(), tracks.end(),
                                [&](const std::string& e) { return e.compare(0, prefix.size(), prefix) == 0; }),
                 tracks.end());
    const long long next = static_cast<long long>(current) + count;
    // The sum is capped at the int maximum because GetClaimedCycles parses into an int: a larger
    // number would be rejected there and read as 0 claimed.
    tracks.push_back(prefix + std::to_string(std::min<long long>(next, std::numeric_limits<int>::max())));
    record_->ForceSave();
}

// Deluxe ownership has its own key derived from the pass name; the plain name is what the VIP
// check uses.
bool GlimmercupPassDeluxeRewardTracker::HasDeluxeTrack(const std::string& name) const {
    return tracker_->HasPremiumEventTrack(PurchasePremiumTrackCommand::DeluxeKey(name));
}

std::int64_t GlimmercupPassDeluxeRewardTracker::PassPoints() const {
    const double balance = wallet_->GetBalance(PointsCurrency);
    // Truncated toward zero; a balance out of range (or not a number) counts as none.
    if (!std::isfinite(balance) || std::fabs(balance) >= 9.0e18) return 0;
    return static_cast<std::int64_t>(std::trunc(balance));
}

// With 250 points per cycle, a last target of 2000, 2600 points and 1 claimed cycle, 600 lie above
// the target, 250 are used up and 350 remain. With 3 claimed, 600 - 750 is raised to 0.
std::int64_t GlimmercupPassDeluxeRewardTracker::GetOverflow(const EventData& event, const Track& freeTrack) const {
    if (freeTrack.empty()) return 0;
    std::int64_t current = 0, lastTarget = 0;
    // The last entry is taken as the end of the track, so the order of `freeTrack` matters. Only
    // the target is used; `current` is there because the call fills both.
    tracker_->GetProgress(freeTrack.back().first, current, lastTarget);
    const std::int64_t above = std::max<std::int64_t>(0, PassPoints() - lastTarget);
    // Widened to 64 bits before multiplying, since price times cycles can exceed an int.
    const std::int64_t spent =
        static_cast<std::int64_t>(std::max(0, event.DeluxeRewardPointsRequired)) * GetClaimedCycles(event.CachedName);
    return std::max<std::int64_t>(0, above - spent);
}

bool GlimmercupPassDeluxeRewardTracker::CanClaim(const EventData* event) const {
    if (!event || event->DeluxeRewardPointsRequired <= 0 || !HasDeluxeTrack(event->CachedName)) return false;
    const auto track = tracker_->GetEventAchievements(event->CachedName, false);
    if (track.empty()) return false;
    // A milestone that is reached but not yet claimed is enough; one in any other status blocks
    // the deluxe reward.
    for (const auto& [id, status] : track)
        if (status != AchievementStatus::Completed && status != AchievementStatus::Claimed) return false;
    return GetOverflow(*event, track) >= event->DeluxeRewardPointsRequired;
}

int GlimmercupPassDeluxeRewardTracker::GetOutstandingCycleCount(const EventData* event) const {
    if (!event || event->DeluxeRewardPointsRequired <= 0 || !HasDeluxeTrack(event->CachedName)) return 0;
    const auto track = tracker_->GetEventAchievements(event->CachedName, false);
    if (track.empty()) return 0;
    // The division drops a part cycle: 350 / 250 gives 1. The check above has already ruled out a
    // zero divisor.
    const std::int64_t cycles = GetOverflow(*event, track) / event->DeluxeRewardPointsRequired;
    return static_cast<int>(std::min<std::int64_t>(cycles, std::numeric_limits<int>::max()));
}

// Looks at points alone; ownership and the milestones' statuses are checked by the CanClaim
// method.
GlimmercupPassDeluxeRewardTracker::DeluxeState GlimmercupPassDeluxeRewardTracker::GetState(
    const EventData& event, const Track& freeTrack) const {
    DeluxeState state;
    const int required = event.DeluxeRewardPointsRequired;
    if (required <= 0) return state;
    const std::int64_t overflow = GetOverflow(event, freeTrack);
    const std::int64_t cycles = overflow / required;
    state.CanClaim = cycles > 0;
    // The bar stops at full once a cycle is ready, while the text keeps the real overflow: 350 of
    // 250 gives 1.0 and "350/250", 100 of 250 gives 0.4 and "100/250".
    state.Progress = cycles >= 1 ? 1.0f : static_cast<float>(overflow) / static_cast<float>(required);
    state.ProgressText = std::to_string(overflow) + "/" + std::to_string(required);
    return state;
}

}  // namespace Pebblefen::Achievements
