#pragma once
// The live achievement record with its "now" taken from the game's time provider, so that
// status times and rolls follow the injectable clock (and the debug shift). The record may be
// replaced by a reload, so the services ask for it this way each time.
#include <chrono>
#include <memory>

#include "achievements/framework/AchievementState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"

namespace Pebblefen::Achievements {

inline AchievementState& LiveAchievementState(Framework::Data::ISaveManager<AchievementState>& record,
                                              const std::shared_ptr<Framework::Core::ITimeProvider>& time) {
    AchievementState& state = record.Data();
    // The record holds the provider it was handed (a service the container keeps anyway): no
    // other clock stands in for it.
    if (time) state.SetNow([time] { return std::chrono::time_point_cast<std::chrono::milliseconds>(time->Now()); });
    return state;
}

}  // namespace Pebblefen::Achievements
