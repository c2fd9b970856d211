#pragma once
// The achievement event cache that takes the running events from the date windows written in
// the event definitions themselves (no schedule, no instance suffix: an instance id is the
// event's own name). Complete, but the game binds its own cache over the event schedule
// (achievements/AchievementEventCache.h) instead.
#include <memory>

#include "achievements/framework/AbstractAchievementEventCache.h"

namespace Pebblefen::Framework::Core {
class ITimeProvider;
}

namespace Pebblefen::Achievements::Tesk {

class AchievementEventCache final : public AbstractAchievementEventCache {
public:
    // `events`: the set's event definitions as loaded, in set order.
    AchievementEventCache(std::shared_ptr<Data::AchievementSet> achievementSet, EventList events,
                          std::shared_ptr<Framework::Core::ITimeProvider> timeProvider);

    bool TryGetActiveEvents(Engine::UtcTime time, Data::AchievementEventType eventType,
                            EventList& activeEvents) override;
    bool TryGetActiveEvent(Engine::UtcTime time, Data::AchievementEventType eventType,
                           const Data::EventDataBase*& activeEvent) override;
    bool TryGetActiveEvents(Engine::UtcTime time, EventList& activeEvents) override;
    Engine::UtcTime GetContextStartDate(const std::string& context) override;
    Engine::UtcTime GetContextEndDate(const std::string& context) override;
    bool TryGetActiveInstanceId(Engine::UtcTime time, Data::AchievementEventType eventType, std::string& id) override;

private:
    const Data::EventDataBase* ActiveNow(const std::string& context) const;

    EventList events_;
    std::shared_ptr<Framework::Core::ITimeProvider> timeProvider_;
};

}  // namespace Pebblefen::Achievements::Tesk
