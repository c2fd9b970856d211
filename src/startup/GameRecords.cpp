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
namespace {
template <class T>
void BindRecord(Di::Container& c, bool eager) {
    c.BindInstance(0).WhenInjectedInto<Tesk::Core::Save::SaveManager<T>>("saveSlot");
    auto b = c.BindInterfacesAndSelfTo<Tesk::Core::Save::SaveManager<T>>().AsSingle();
    if (eager) b.NonLazy();
}
}  // namespace

void BindGlobalRecords(Di::Container& c) {
    using namespace Scripts::Data;
    BindRecord<Data::DialogState>(c, false);
    BindRecord<Data::CraftingState>(c, false);
    BindRecord<Scripts::Adventures::AdventureState>(c, false);
    BindRecord<Data::PlayerState>(c, true);
    BindRecord<PlayerStats>(c, true);
    BindRecord<TaskState>(c, true);
    BindRecord<Data::SettingsState>(c, false);
    BindRecord<Tesk::Core::Data::CoreSettings>(c, false);
    BindRecord<MergeGridState>(c, true);
    BindRecord<ItemCacheState>(c, true);
    BindRecord<NotificationState>(c, true);
    BindRecord<StickerBookState>(c, true);
    BindRecord<CollectionState>(c, true);
    BindRecord<CardPackEventState>(c, true);
    BindRecord<BonusButtonEventState>(c, true);
    BindRecord<DailyChallengeEventState>(c, true);
}

void BindGlobalAttribution(Di::Container& c) {
    BindRecord<External::Singular::SingularState>(c, true);
    c.BindInterfacesAndSelfTo<External::Singular::SingularAdRevenueDelegate>().AsSingle();
}

}  // namespace Pebblefen
