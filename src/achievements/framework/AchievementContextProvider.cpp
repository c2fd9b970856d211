/*
 * Answers which contexts count right now by asking the set cache for the events active at the
 * current time. When the cache reports none, the save slot stands in; otherwise the event names
 * are filtered by the optional gate. End dates are passed straight through from the cache.
 */
#include "achievements/framework/AchievementContextProvider.h"

#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/IAchievementEventEnabled.h"
#include "data/LinkedDefinitions.h"
#include "framework/core/ITimeProvider.h"

namespace Pebblefen::Achievements {

// The fallback is built once as a list of one text: slot 2 gives "2".
AchievementContextProvider::AchievementContextProvider(std::shared_ptr<AchievementSetCache> setCache,
                                                       std::shared_ptr<Framework::Core::ITimeProvider> time,
                                                       Di::Optional<IAchievementEventEnabled> eventEnabled,
                                                       int saveSlot)
    : setCache_(std::move(setCache)),
      time_(std::move(time)),
      eventEnabled_(std::move(eventEnabled)),
      saveSlotContext_{std::to_string(saveSlot)} {}

std::vector<std::string> AchievementContextProvider::GetContexts() {
    EventList active;
    if (!setCache_->TryGetActiveEvents(time_->Now(), active)) return saveSlotContext_;
    std::vector<std::string> contexts;
    // Without a gate every non-null event passes. If the gate turns all of them down, the result
    // is an empty list, not the save slot.
    for (const auto* e : active)
        if (e && (!eventEnabled_ || eventEnabled_->Get(e->EventType))) contexts.push_back(e->CachedName);
    return contexts;
}

Engine::UtcTime AchievementContextProvider::GetContextEndDate(const std::string& context) {
    return setCache_->GetContextEndDate(context);
}

}  // namespace Pebblefen::Achievements
