/*
 * Adds up statistic increments in the saved record and decides when that record is written. An
 * increment changes the total, fires a refresh naming the achievements on that statistic, and
 * marks the record as needing a save. Tick, or an increment with ForceSave, then runs the save
 * step, which raises the state-changed event before it writes.
 */
#include "achievements/framework/AchievementStateUpdater.h"

#include <stdexcept>

#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

AchievementStateUpdater::AchievementStateUpdater(std::shared_ptr<Record> achievementData,
                                                 std::shared_ptr<AchievementSetCache> achievementSet,
                                                 std::shared_ptr<Di::SignalBus> signals,
                                                 std::shared_ptr<Framework::Core::ITimeProvider> time)
    : achievementData_(std::move(achievementData)),
      achievementSet_(std::move(achievementSet)),
      signals_(std::move(signals)),
      time_(std::move(time)) {
    if (!achievementData_ || !achievementSet_ || !signals_ || !time_)
        throw std::invalid_argument("AchievementStateUpdater needs the record, the set cache, the bus and the time");
}

AchievementStateUpdater::~AchievementStateUpdater() { Dispose(); }

void AchievementStateUpdater::Initialize() {
    if (subscribed_) return;
    subscribed_ = true;
    increments_ =
        signals_->Subscribe<Signal::IncrementLongStat>([this](const Signal::IncrementLongStat& s) { Increment(s); });
    refreshes_ =
        signals_->Subscribe<RefreshAchievementsSignal>([this](const RefreshAchievementsSignal& s) { OnRefresh(s); });
}

// Clears subscribed_ as well, so a later Initialize subscribes again. The destructor calls this
// because both handlers capture this.
void AchievementStateUpdater::Dispose() {
    increments_ = {};
    refreshes_ = {};
    subscribed_ = false;
}

void AchievementStateUpdater::Increment(const Signal::IncrementLongStat& signal) {
    auto& stats = achievementData_->Data().AchievementStats;
    // A statistic seen for the first time starts at the amount itself: with Amount 3, a missing
    // entry becomes 3 and a stored 5 becomes 8.
    auto [it, inserted] = stats.try_emplace(signal.Id, signal.Amount);
    if (!inserted) it->second += signal.Amount;

    // The refresh is filled into the updater's own signal, whose id list keeps its room from one
    // increment to the next (an increment comes with every merge). An increment fired by a
    // listener while that signal is out takes a signal of its own.
    RefreshAchievementsSignal nested;
    RefreshAchievementsSignal& refresh = refreshing_ ? nested : refresh_;
    refresh.StatId = signal.Id;
    const auto& onStat = achievementSet_->ForStatId(signal.Id);
    refresh.AchievementIds.resize(onStat.size());
    for (std::size_t i = 0; i < onStat.size(); ++i) refresh.AchievementIds[i] = onStat[i]->AchievementId;
    struct Restore {
        bool& flag;
        bool was;
        // Puts back the earlier value, not false: a nested increment must leave the flag true,
        // since the outer one is still firing refresh_.
        ~Restore() { flag = was; }
    } restore{refreshing_, refreshing_};
    refreshing_ = true;
    signals_->Fire(refresh);

    saveNeeded_ = true;
    if (signal.ForceSave) SaveStep();
}

void AchievementStateUpdater::OnRefresh(const RefreshAchievementsSignal& signal) {
    // Increment's own refreshes arrive here too; only a refresh of everything goes on to bring the
    // save forward.
    if (!signal.IsRefreshAll()) return;
    lastCheck_ = 0;
    saveNeeded_ = true;
}

void AchievementStateUpdater::Tick() {
    const float now = time_->GameTime();
    // Ticks with nothing to save also restart the interval. After a check at 10.0, an increment at
    // 10.5 is saved by the first tick at 12.0 or later.
    if (now - lastCheck_ < AchievementStateSaveIntervalSecs) return;
    lastCheck_ = now;
    SaveStep();
}

void AchievementStateUpdater::SaveStep() {
    if (!saveNeeded_) return;
    auto& record = achievementData_->Data();
    // Raised before ForceSave so that what the listeners change in the record goes into the same
    // write.
    stateChanged_.Raise("AchievementStateUpdater OnAchievementStateChanged", record);
    achievementData_->ForceSave();
    saveNeeded_ = false;
}

}  // namespace Pebblefen::Achievements
