#include "community/CommunityInstall.h"

#include "community/RankedRewardService.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/DataLoader.h"
#include "data/cloud/IWorldLoaded.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "rewards/RewardLedger.h"

#include "data/records/CommunityEventState.h"
#include "data/records/EndgameEventState.h"
#include "data/records/PvpCommunityEventState.h"
#include "data/records/RankedRewardState.h"
#include "framework/data/BindRecord.h"
#include "platform/di/Container.h"

namespace Pebblefen::Community {

void InstallGlobalRecords(Di::Container& c) {
    Framework::Data::BindRecord<Data::CommunityEventState>(c, 0, true);
    Framework::Data::BindRecord<Data::PvpCommunityEventState>(c, 0, true);
    Framework::Data::BindRecord<Data::EndgameEventState>(c, 0, true);
    Framework::Data::BindRecord<Data::RankedRewardState>(c, 0, true);
}

void InstallGame(Di::Container& c) {
    c.BindInterfacesAndSelfTo<LoadedRankedEventDefinitions>().AsSingle();
    c.BindInterfacesAndSelfTo<RankedRewardService>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Community
