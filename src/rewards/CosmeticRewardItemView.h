#pragma once
// The item a cosmetic event view flies when a purchase or a track level pays. The thrift-shop
// view takes it from the pool under the id "ThriftShop" (1 made in advance from
// "Templates/Particles/ThriftShopRewardItem" under "Particles"); the cosmetic-progression view
// makes it from its own layout.
#include "platform/di/MemoryPool.h"
#include "platform/engine/Component.h"

namespace Pebblefen::Rewards {

class CosmeticRewardItemView : public Engine::Component {
public:
    using Pool = Di::MemoryPool<CosmeticRewardItemView>;
    static constexpr const char* ThriftShopPool = "ThriftShop";
};

}  // namespace Pebblefen::Rewards
