/*
 * Registers one save manager per record type in the container it is given, and the Singular
 * ad-revenue delegate next to them. Each BindRecord call ties slot 0 to the manager of that one
 * type, so the managers do not share a single slot binding, and binds the manager as a single
 * instance under its own type and its interfaces. A record missing from these lists gets no
 * manager from here.
 */
#include "startup/GameRecords.h"

#include "data/framework/CoreSettings.h"
#include "core/IServerSettings.h"
#include "core/SingularAdRevenueDelegate.h"
#include "core/SingularAnalyticsProvider.h"
#include "core/SingularState.h"
#include "data/framework/SaveManager.h"
#include "data/records/AdventureState.h"
#include "data/records/BonusButtonEventState.h"
#include "data/records/CardPackEventState.h"
#include "data/records/CollectionState.h"
#include "data/records/CraftingState.h"
#include "data/records/DailyChallengeEventState.h"
#include "data/records/DialogState.h"
#include "data/records/ItemCacheState.h"
#include "data/records/MergeGridState.h"
#include "data/records/NotificationState.h"
#include "data/records/PlayerState.h"
#include "data/records/PlayerStats.h"
#include "data/records/SettingsState.h"
#include "data/records/StickerBookState.h"
#include "data/records/TaskState.h"
#include "platform/di/Container.h"

namespace Pebblefen {

void BindGlobalRecords(Di::Container& c) {
    using namespace Scripts::Data;
    // The last argument decides when the manager is made: false leaves it until something resolves
    // it, true adds NonLazy.
    BindRecord<Data::DialogState>(c, 0, false);
    BindRecord<Data::CraftingState>(c, 0, false);
    BindRecord<Scripts::Adventures::AdventureState>(c, 0, false);
    BindRecord<Data::PlayerState>(c, 0, true);
    BindRecord<PlayerStats>(c, 0, true);
    BindRecord<TaskState>(c, 0, true);
    BindRecord<Data::SettingsState>(c, 0, false);
    BindRecord<Tesk::Core::Data::CoreSettings>(c, 0, false);
    BindRecord<MergeGridState>(c, 0, true);
    BindRecord<ItemCacheState>(c, 0, true);
    BindRecord<NotificationState>(c, 0, true);
    BindRecord<StickerBookState>(c, 0, true);
    BindRecord<CollectionState>(c, 0, true);
    BindRecord<CardPackEventState>(c, 0, true);
    BindRecord<BonusButtonEventState>(c, 0, true);
    BindRecord<DailyChallengeEventState>(c, 0, true);
}

void BindGlobalAttribution(Di::Container& c) {
    // SingularState is saved like the other records; the delegate holds no slot, so it is bound
    // directly.
    BindRecord<External::Singular::SingularState>(c, 0, true);
    c.BindInterfacesAndSelfTo<External::Singular::SingularAdRevenueDelegate>().AsSingle();
}

}  // namespace Pebblefen
