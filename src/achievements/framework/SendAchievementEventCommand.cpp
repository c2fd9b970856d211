/*
 * Builds the parameter list of one analytics event and sends it. The achievement's definition
 * comes from the set cache and the time of its last status change from the saved record. For an
 * event achievement with a statistic target it also works out which event the achievement belongs
 * to, and from that the title and level. Without an analytics provider or a known achievement
 * nothing is sent.
 */
#include "achievements/framework/SendAchievementEventCommand.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "data/LinkedDefinitions.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"

namespace Pebblefen::Achievements {

SendAchievementEventCommand::SendAchievementEventCommand(Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
                                                         std::shared_ptr<AchievementSetCache> setCache,
                                                         std::shared_ptr<Record> saveData,
                                                         std::shared_ptr<Framework::Core::ITimeProvider> time)
    : analytics_(std::move(analytics)),
      setCache_(std::move(setCache)),
      saveData_(std::move(saveData)),
      time_(std::move(time)) {}

void SendAchievementEventCommand::Invoke(Framework::Core::DesignEvent designEvent, const std::string& achievementId,
                                         const std::string& eventId) {
    if (!analytics_) return;
    const auto* a = setCache_->GetAchievement(achievementId);
    if (!a) return;
    const auto& state = saveData_->Data();
    // Stays "0" when the record holds no status time for this achievement.
    std::string seconds = "0";
    if (auto it = state.LastAchievementStatusUpdate.find(achievementId);
        it != state.LastAchievementStatusUpdate.end()) {
        const double s = std::chrono::duration<double>(time_->Now() - it->second).count();
        std::ostringstream text;
        // A stream's default format keeps six significant digits: 83.25 gives "83.25", but 1234567
        // gives "1.23457e+06".
        text << s;
        seconds = text.str();
    }
    Framework::Core::EventParameters p{{"AchievementId", achievementId},
                                       {"TimeToClaimInSeconds", seconds},
                                       {"RefreshType", Data::ToString(a->Refresh)},
                                       {"Category", Data::ToString(a->Category)}};
    // Null when the achievement is not measured by a 64-bit statistic; the event parameters are
    // then left out.
    const auto* stat = dynamic_cast<const Data::AchievementStatData<std::int64_t>*>(a);
    if (a->Category == Data::AchievementCategory::Event && stat) {
        p.emplace_back("Target", std::to_string(stat->TargetAmount));
        p.emplace_back("IsPremium", a->IsPremium ? "True" : "False");
        // The event: the one named, then one running now, then any of the set, among its contexts.
        std::string found;
        // A named event counts only if the achievement belongs to it and the set cache lists it;
        // otherwise found stays empty and the search below decides.
        if (!eventId.empty() && a->InContext(eventId) &&
            std::find(setCache_->Events().begin(), setCache_->Events().end(), eventId) != setCache_->Events().end())
            found = eventId;
        const Data::EventDataBase* event = nullptr;
        EventList running;
        setCache_->TryGetActiveEvents(time_->Now(), running);
        for (const auto* e : running)
            if (e && (found.empty() ? a->InContext(e->CachedName) : e->CachedName == found)) {
                event = e;
                break;
            }
        // Reached without a name and with no matching event running: the first listed event of the
        // achievement gives the name.
        if (!event && found.empty())
            for (const auto& name : setCache_->Events())
                if (a->InContext(name)) {
                    found = name;
                    break;
                }
        // An accepted name is kept even when its event is not running; the title is then sent
        // empty.
        const std::string name = event ? event->CachedName : found;
        if (!name.empty()) {
            p.emplace_back("EventId", name);
            p.emplace_back("EventTitle", event ? event->Title : std::string());
            const auto& track = setCache_->GetEventAchievements(name, a->IsPremium);
            // The level is the place in the track counted from 1, so the third entry (index 2)
            // gives 3; 0 means the achievement is not in the track.
            int level = 0;
            for (std::size_t i = 0; i < track.size(); ++i)
                if (track[i]->AchievementId == achievementId) level = static_cast<int>(i) + 1;
            p.emplace_back("EventLevel", std::to_string(level));
        }
    }
    analytics_->SendEvent(Framework::Core::ToString(designEvent), p);
}

}  // namespace Pebblefen::Achievements
