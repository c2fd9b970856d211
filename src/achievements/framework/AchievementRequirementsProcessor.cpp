/*
 * Walks the achievement set and moves every entry that is locked or has no status to Unlocked once
 * its prerequisites are met. The new ids are gathered into one signal, which is fired before the
 * save is requested; a pass that unlocks nothing does neither.
 */
#include "achievements/framework/AchievementRequirementsProcessor.h"

#include <stdexcept>

#include "achievements/framework/AchievementUnlockedCommand.h"
#include "achievements/framework/LiveAchievementState.h"
#include "data/LinkedDefinitions.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Achievements {

AchievementRequirementsProcessor::AchievementRequirementsProcessor(std::shared_ptr<Record> saveData,
                                                                   std::shared_ptr<Data::AchievementSet> set,
                                                                   std::shared_ptr<Di::SignalBus> signals,
                                                                   std::shared_ptr<Framework::Core::ITimeProvider> time)
    : saveData_(std::move(saveData)), set_(std::move(set)), signals_(std::move(signals)), time_(std::move(time)) {
    if (!saveData_ || !set_ || !signals_)
        throw std::invalid_argument("AchievementRequirementsProcessor needs the record, the set and the bus");
}

bool AchievementRequirementsProcessor::HasCompletedPrerequisites(const Data::AchievementDataBase& definition) const {
    const auto& state = saveData_->Data();
    // An id with no status compares unequal to Claimed, so it blocks just as a locked one does. An
    // empty list falls through to true.
    for (const auto& id : definition.Prerequisites)
        if (state.GetStatus(id) != Data::AchievementStatus::Claimed) return false;
    return true;
}

void AchievementRequirementsProcessor::RefreshUnlockedAchievements() {
    auto& state = LiveAchievementState(*saveData_, time_);
    AchievementUnlockedCommand::Signal signal;
    for (const auto& a : set_->Achievements) {
        const auto status = state.GetStatus(a->AchievementId);
        if (status && *status != Data::AchievementStatus::Locked) continue;
        if (!HasCompletedPrerequisites(*a)) continue;
        // Unlocked does not count as Claimed, so the order of the set does not matter: in a chain
        // A, B, C with nothing claimed, one pass unlocks only A. A repeated id is skipped the
        // second time, since its status is no longer Locked.
        state.SetAchievementStatus(a->AchievementId, Data::AchievementStatus::Unlocked);
        signal.UnlockedAchievements.push_back(a->AchievementId);
    }
    if (signal.UnlockedAchievements.empty()) return;
    signals_->Fire(signal);
    saveData_->RequestSave();
}

}  // namespace Pebblefen::Achievements
