#pragma once
// The achievements' analytics events (AchievementClaimed, AchievementCompleted,
// AchievementActive): the id, the seconds since its last status change, its refresh and
// category, and for event achievements the target, the track and the event's level.
#include <memory>
#include <string>

#include "framework/core/DesignEvent.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Achievements {

class AchievementState;
class AchievementSetCache;

class SendAchievementEventCommand {
public:
    using Record = Framework::Data::ISaveManager<AchievementState>;
    using Deps = Di::Deps<Di::Optional<Framework::Core::IAnalyticsProvider>, AchievementSetCache, Record,
                          Framework::Core::ITimeProvider>;

    SendAchievementEventCommand(Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
                                std::shared_ptr<AchievementSetCache> setCache, std::shared_ptr<Record> saveData,
                                std::shared_ptr<Framework::Core::ITimeProvider> time);

    void Invoke(Framework::Core::DesignEvent designEvent, const std::string& achievementId,
                const std::string& eventId = {});

private:
    Di::Optional<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<AchievementSetCache> setCache_;
    std::shared_ptr<Record> saveData_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
};

}  // namespace Pebblefen::Achievements
