/*
 * Measures a statistic against its snapshot and target, with IsCompleted relying on GetProgress.
 */
#include "achievements/framework/AchievementStatProcessorLong.h"

namespace Pebblefen::Achievements {

bool AchievementStatProcessorLong::IsCompleted() {
    std::int64_t current = 0, max = 0;
    GetProgress(current, max);
    return current >= max;
}

void AchievementStatProcessorLong::GetProgress(std::int64_t& current, std::int64_t& max) {
    const std::int64_t value = AchievementStatSnapshotLong::GetSnapshotValue(saveData_->Data(), *achievementData_);
    // Without a snapshot the start equals the value, so progress is 0. Start 40 and value 58 give
    // 18.
    const std::int64_t start = achievementMetadata_ ? achievementMetadata_->StartValue : value;
    current = value - start;
    max = achievementData_->TargetAmount;
}

}  // namespace Pebblefen::Achievements
