#include "achievements/AchievementsInstall.h"

#include "achievements/framework/AchievementState.h"
#include "framework/data/BindRecord.h"
#include "platform/di/Container.h"

namespace Pebblefen::Achievements {

void InstallUserInterfaceRecords(Di::Container& c) { Framework::Data::BindRecord<AchievementState>(c, 0, true); }

}  // namespace Pebblefen::Achievements
