#pragma once
// Unlocks achievements whose prerequisites are all claimed (and those without any, at the first
// run), then hands them to the unlocked command, which sends refreshable ones to wait for a roll.
#include <memory>

#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class AchievementDataBase;
struct AchievementSet;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Achievements {

class AchievementState;

class AchievementRequirementsProcessor {
public:
    using Record = Framework::Data::ISaveManager<AchievementState>;
    using Deps = Di::Deps<Record, Data::AchievementSet, Di::SignalBus, Framework::Core::ITimeProvider>;

    AchievementRequirementsProcessor(std::shared_ptr<Record> saveData, std::shared_ptr<Data::AchievementSet> set,
                                     std::shared_ptr<Di::SignalBus> signals,
                                     std::shared_ptr<Framework::Core::ITimeProvider> time);

    void RefreshUnlockedAchievements();
    bool HasCompletedPrerequisites(const Data::AchievementDataBase& definition) const;

private:
    std::shared_ptr<Record> saveData_;
    std::shared_ptr<Data::AchievementSet> set_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
};

}  // namespace Pebblefen::Achievements
