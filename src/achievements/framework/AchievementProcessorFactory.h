#pragma once
// Makes the processor that fits a definition: long statistics have one, every other type none
// (logged "Achievement type {0} not currently supported"). A chain link on another statistic
// than its parent's is refused with an error.
#include <memory>

#include "achievements/framework/IAchievementProcessor.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Data {
class AchievementDataBase;
}

namespace Pebblefen::Achievements {

class AchievementState;
class AchievementSetCache;

class AchievementProcessorFactory {
public:
    using Record = Framework::Data::ISaveManager<AchievementState>;
    using Deps = Di::Deps<Record, AchievementSetCache>;

    AchievementProcessorFactory(std::shared_ptr<Record> saveData, std::shared_ptr<AchievementSetCache> setCache);

    // A new processor, not yet initialized; null for a type without one. Throws
    // std::logic_error for a child on another statistic than its parent.
    std::unique_ptr<IAchievementProcessor> Create(const Data::AchievementDataBase& definition) const;

private:
    std::shared_ptr<Record> saveData_;
    std::shared_ptr<AchievementSetCache> setCache_;
};

}  // namespace Pebblefen::Achievements
