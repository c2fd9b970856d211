#include "orders/OrdersInstall.h"

#include "data/framework/BindRecord.h"
#include "data/records/DynamicOrderState.h"
#include "data/records/OrderState.h"
#include "platform/di/Container.h"

namespace Pebblefen::Orders {

void InstallGlobalRecords(Di::Container& c) {
    // Global installer, step 25, in the records' order: OrderState comes after CraftingState and
    // before AdventureState, DynamicOrderState after NotificationState and before
    // EndgameEventState (eager). Bound together after the data subsystem's records: no data fix
    // reads either record, and neither reads another record when it loads, so only their place in
    // the pause flushes moves (to the end, within the same shared budget).
    Tesk::Core::Save::BindRecord<Scripts::Data::OrderState>(c, 0, false);
    Tesk::Core::Save::BindRecord<Scripts::Data::DynamicOrderState>(c, 0, true);
}

}  // namespace Pebblefen::Orders
