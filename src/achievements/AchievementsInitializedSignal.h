#pragma once
// The achievements were switched on (once per run, once the player reached the minimum level).
namespace Pebblefen::Achievements {

struct AchievementsInitializedSignal {};

}  // namespace Pebblefen::Achievements
