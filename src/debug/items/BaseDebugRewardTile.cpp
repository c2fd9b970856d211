/*
 * The level function is called once per tap, at the moment of queueing.
 */
#include "debug/items/BaseDebugRewardTile.h"

#include "rewards/IRewardQueue.h"

namespace Pebblefen::Debug {

void BaseDebugRewardTile::Invoke() { queue_->Enqueue(values_.Type, values_.Level(), -1, -1, "None", 0); }

}  // namespace Pebblefen::Debug
