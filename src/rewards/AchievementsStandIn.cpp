/*
 * Announces the start of the achievements on the signal bus whenever Initialize runs.
 */
#include "rewards/AchievementsStandIn.h"

#include "platform/di/SignalBus.h"
#include "rewards/AchievementSignals.h"

namespace Pebblefen::Rewards {

void AchievementsStandIn::Initialize() { signals_->Fire(AchievementsInitializedSignal{}); }

}  // namespace Pebblefen::Rewards
