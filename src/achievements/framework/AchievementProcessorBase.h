#pragma once
// The common life of a processor: its snapshot kind T is taken from the record when one is there
// (saved before, or written in advance by an event) and made fresh otherwise; U is the
// definition kind.
#include <memory>

#include "achievements/framework/AchievementState.h"
#include "achievements/framework/IAchievementProcessor.h"
#include "framework/data/ISaveManager.h"

namespace Pebblefen::Achievements {

template <class T, class U>
class AchievementProcessorBase : public IAchievementProcessor {
public:
    using Record = Framework::Data::ISaveManager<AchievementState>;

    void Initialize() override {
        auto& state = saveData_->Data();
        auto& entry = state.AchievementSnapshots[achievementData_->AchievementId];
        if (!dynamic_cast<T*>(entry.get())) {
            // A missing entry, or one of another kind: start measuring now.
            auto snapshot = std::make_unique<T>();
            snapshot->Initialize(state, *achievementData_, parentData_);
            entry = std::move(snapshot);
        }
        achievementMetadata_ = static_cast<T*>(entry.get());
    }

    void Destroy() override {
        achievementMetadata_ = nullptr;
        saveData_->Data().AchievementSnapshots.erase(achievementData_->AchievementId);
        saveData_->ForceSave();
    }

protected:
    AchievementProcessorBase(std::shared_ptr<Record> saveData, const U* achievementData, const U* parentData)
        : saveData_(std::move(saveData)), achievementData_(achievementData), parentData_(parentData) {}

    std::shared_ptr<Record> saveData_;
    const U* achievementData_;
    const U* parentData_;
    T* achievementMetadata_ = nullptr;  // owned by the record
};

}  // namespace Pebblefen::Achievements
