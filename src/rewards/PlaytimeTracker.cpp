/*
 * Adds a fixed step to the play time in two records whenever a looped timer fires, and requests a
 * save of both. The timer's callback holds a plain this, so the destructor also calls Dispose to
 * cancel it.
 */
#include "rewards/PlaytimeTracker.h"

#include "data/records/PlayerState.h"
#include "data/records/WorldState.h"
#include "framework/data/ISaveManager.h"
#include "platform/tween/Timers.h"

namespace Pebblefen::Rewards {

PlaytimeTracker::PlaytimeTracker(std::shared_ptr<IslandRecord> island, std::shared_ptr<PlayerRecord> player,
                                 std::shared_ptr<Engine::Timers> timers)
    : island_(std::move(island)), player_(std::move(player)), timers_(std::move(timers)) {}

PlaytimeTracker::~PlaytimeTracker() { Dispose(); }

void PlaytimeTracker::Initialize() {
    timer_ = timers_->Register(
        StepSeconds, [this] { TrackTime(); }, {}, /*looped*/ true);
}

void PlaytimeTracker::TrackTime() {
    island_->Data().TotalPlayTimeSeconds += StepSeconds;
    player_->Data().TotalPlayTimeSeconds += StepSeconds;
    island_->RequestSave();
    player_->RequestSave();
}

void PlaytimeTracker::Dispose() {
    // A second call finds no timer and does nothing.
    if (timer_) timers_->Cancel(timer_);
    timer_.reset();
}

}  // namespace Pebblefen::Rewards
