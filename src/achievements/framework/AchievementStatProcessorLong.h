#pragma once
// The processor of long statistic achievements: progress is the statistic's value now minus the
// start value; complete once that reaches the target.
#include "achievements/framework/AchievementProcessorBase.h"
#include "achievements/framework/AchievementSnapshots.h"

namespace Pebblefen::Achievements {

class AchievementStatProcessorLong final
    : public AchievementProcessorBase<AchievementStatSnapshotLong, Data::AchievementStatData<std::int64_t>> {
public:
    using Definition = Data::AchievementStatData<std::int64_t>;
    AchievementStatProcessorLong(std::shared_ptr<Record> saveData, const Definition* definition,
                                 const Definition* parent)
        : AchievementProcessorBase(std::move(saveData), definition, parent) {}

    bool IsCompleted() override;
    void GetProgress(std::int64_t& current, std::int64_t& max) override;
};

}  // namespace Pebblefen::Achievements
