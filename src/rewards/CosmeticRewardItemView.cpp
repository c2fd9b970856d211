/*
 * Registers the component under its name; it adds no behaviour here.
 */
#include "rewards/CosmeticRewardItemView.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Rewards {

PF_COMPONENT(CosmeticRewardItemView, "CosmeticRewardItemView");

}  // namespace Pebblefen::Rewards
