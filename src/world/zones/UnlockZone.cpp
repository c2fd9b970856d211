/*
 * Decides at island start whether a zone is open, and opens it: Construct() shows the overlay, and
 * Start() hides it and calls Unlock(false) if the zone is recorded, its task is complete or its
 * timer has run out. Unlock() is the one place that sets isUnlocked_; it writes the records and
 * reports on the first unlock, starts clearing the clouds, then calls the listeners. Timers live
 * in the world state under ZoneId, so StartUnlock(), SubtractMinutes() and TimeRemaining() work on
 * the same entry.
 */
#include "world/zones/UnlockZone.h"

#include <algorithm>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "data/records/WorldState.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Tilemap.h"
#include "world/CloudSpawner.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(UnlockZone, "UnlockZone",
                        .Field("ZoneId", &UnlockZone::ZoneId)
                            .Field("TaskId", &UnlockZone::TaskId)
                            .Field("UnlockCost", &UnlockZone::UnlockCost)
                            .Field("UnlockTimeSeconds", &UnlockZone::UnlockTimeSeconds));
PF_COMPONENT(UnlockZones, "UnlockZones", );

void UnlockZone::Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::WorldState>> worldState,
                           std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState,
                           std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                           std::shared_ptr<Framework::Core::ITimeProvider> timeProvider,
                           std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics,
                           std::shared_ptr<Core::ISendAnalyticsCommand> sendAnalytics,
                           std::shared_ptr<Async::Scheduler> scheduler) {
    worldState_ = std::move(worldState);
    taskState_ = std::move(taskState);
    playerState_ = std::move(playerState);
    time_ = std::move(timeProvider);
    analytics_ = std::move(analytics);
    sendAnalytics_ = std::move(sendAnalytics);
    scheduler_ = std::move(scheduler);
    // Shown before Start() has looked at the records, so a closed zone is covered; Start()
    // switches it off for an open one.
    if (auto* overlay = Overlay()) overlay->SetEnabled(true);
}

Engine::Tilemap* UnlockZone::Overlay() const {
    auto* o = Owner();
    return o ? o->GetComponent<Engine::Tilemap>() : nullptr;
}

CloudSpawner* UnlockZone::Clouds() const {
    auto* o = Owner();
    if (!o) return nullptr;
    // A spawner on the zone's own object wins over those found in its children.
    if (auto* own = o->GetComponent<CloudSpawner>()) return own;
    auto found = o->GetComponentsInChildren<CloudSpawner>(true);
    return found.empty() ? nullptr : found.front();
}

void UnlockZone::Start() {
    if (!worldState_) return;
    const auto& unlocked = worldState_->Data().UnlockedZones;
    const bool recorded = std::find(unlocked.begin(), unlocked.end(), ZoneId) != unlocked.end();
    // A timed unlock that ran out while the island was away opens the zone now.
    const bool timerDone = IsExploring() && TimeRemaining() <= Seconds::zero();
    // A recorded zone goes through Unlock() too, because isUnlocked_ starts false on each load and
    // the clouds still need clearing. The timer check asks IsExploring() first, since
    // TimeRemaining() gives the full duration without a timer, and for a zone with
    // UnlockTimeSeconds 0 that would pass as run out.
    if (recorded || ((TaskCompleted() || timerDone) && !isUnlocked_)) {
        if (auto* overlay = Overlay()) overlay->SetEnabled(false);
        Unlock(false);
    }
}

bool UnlockZone::TaskCompleted() const {
    if (TaskId.empty() || !taskState_) return false;
    return taskState_->Data().CompletedTasksHash.count(TaskId) > 0;
}

bool UnlockZone::IsExploring() const { return worldState_ && worldState_->Data().ZoneUnlockTimers.count(ZoneId) > 0; }

UnlockZone::Seconds UnlockZone::TimeRemaining() const {
    if (!IsExploring() || !time_) return Seconds(UnlockTimeSeconds);
    const auto& timer = worldState_->Data().ZoneUnlockTimers.at(ZoneId);
    // Seconds holds a double, so fractions and the sign survive: an end 1500 ms ahead gives 1.5,
    // one 5 s past gives -5.
    return std::chrono::duration_cast<Seconds>(timer.PendingCompletionDate - time_->Now());
}

const std::string& UnlockZone::NotificationId() const {
    // The reference points into the record, so copy the text if StartUnlock() may replace the
    // timer while it is in use.
    return worldState_->Data().ZoneUnlockTimers.at(ZoneId).NotificationId;
}

void UnlockZone::SetNotificationId(const std::string& id) {
    worldState_->Data().ZoneUnlockTimers.at(ZoneId).NotificationId = id;
}

void UnlockZone::Unlock(bool animated) {
    if (auto* o = Owner(); o && !o->ActiveSelf()) o->SetActive(true);
    if (worldState_) {
        auto& unlocked = worldState_->Data().UnlockedZones;
        // Guards the one-time part: an id already in the list is not added again, and neither the
        // player record nor the event repeats on later loads.
        if (std::find(unlocked.begin(), unlocked.end(), ZoneId) == unlocked.end()) {
            unlocked.push_back(ZoneId);
            int land = 0;
            if (playerState_) {
                auto& player = playerState_->Data();
                player.LastZoneUnlock = ZoneId;
                land = player.CurrentLand;
                playerState_->ForceSave();
            }
            if (analytics_) analytics_->SetGlobalParameter("LastZoneUnlock", ZoneId);
            if (sendAnalytics_)
                sendAnalytics_->Invoke(Core::PebblefenEvents::ZoneUnlock,
                                       {{"WorldId", std::to_string(land)}, {"ZoneId", ZoneId}});
        }
        // Also at every silent unlock of a load.
        worldState_->ForceSave();
    }
    if (auto* clouds = Clouds()) {
        if (scheduler_) scheduler_->Start(clouds->ClearAll(animated), clouds->Lifetime(), "zone clouds");
    }
    // Set before the listeners run, so one that asks IsUnlocked() gets true. The cloud task was
    // only started above, so a fade may still be going on.
    isUnlocked_ = true;
    RaiseUpdate();
}

UnlockZone::Seconds UnlockZone::StartUnlock() {
    if (worldState_ && time_) {
        Data::PendingExploration timer;
        timer.PendingCompletionDate = std::chrono::time_point_cast<std::chrono::milliseconds>(
            time_->Now() + std::chrono::seconds(UnlockTimeSeconds));
        // Replaces an earlier timer whole, its NotificationId included, so SetNotificationId() has
        // to come after this call. With UnlockTimeSeconds 90, a start at 10:00:00 stores 10:01:30.
        worldState_->Data().ZoneUnlockTimers[ZoneId] = timer;
        worldState_->RequestSave();
    }
    RaiseUpdate();
    return Seconds(UnlockTimeSeconds);
}

void UnlockZone::SubtractMinutes(int minutes) {
    if (!IsExploring()) return;
    // With 15 minutes left, subtracting 10 leaves 5. An end moved into the past neither opens the
    // zone nor calls the listeners here.
    worldState_->Data().ZoneUnlockTimers.at(ZoneId).PendingCompletionDate -= std::chrono::minutes(minutes);
}

std::uint64_t UnlockZone::AddOnUpdate(Listener listener) {
    // Ids count up from 1 and are not reused, so a stale id removes nothing.
    const auto id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void UnlockZone::RemoveOnUpdate(std::uint64_t id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void UnlockZone::RaiseUpdate() {
    // The round runs over a copy, so a listener may add or remove listeners meanwhile; the change
    // counts from the next round.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener();
}

void UnlockZones::Awake() {
    if (auto* o = Owner())
        for (auto& child : o->Children()) child->SetActive(true);
}

std::vector<UnlockZone*> UnlockZones::Zones() const {
    std::vector<UnlockZone*> out;
    if (auto* o = Owner())
        for (auto& child : o->Children())
            if (auto* z = child->GetComponent<UnlockZone>()) out.push_back(z);
    return out;
}

}  // namespace Pebblefen::World
