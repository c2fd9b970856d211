#pragma once
// Whether the cosmetic events run, read off their saved records: each keeps the instance it runs
// in (none while it waits or after its end). The order rewards and the bonus-button event ask it.
#include <memory>

#include "orders/ICosmeticEventRecords.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Data {
class ThriftShopEventState;
}

namespace Pebblefen::Events {

class CosmeticProgressionEventState;

class CosmeticEventRecords final : public Orders::ICosmeticEventRecords {
public:
    using Interfaces = Di::Interfaces<Orders::ICosmeticEventRecords>;
    using Deps = Di::Deps<Framework::Data::ISaveManager<CosmeticProgressionEventState>,
                          Framework::Data::ISaveManager<Data::ThriftShopEventState>>;
    CosmeticEventRecords(std::shared_ptr<Framework::Data::ISaveManager<CosmeticProgressionEventState>> progression,
                         std::shared_ptr<Framework::Data::ISaveManager<Data::ThriftShopEventState>> thriftShop);

    bool IsCosmeticProgressionActive() const override;
    bool IsThriftShopActive() const override;

private:
    std::shared_ptr<Framework::Data::ISaveManager<CosmeticProgressionEventState>> progression_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::ThriftShopEventState>> thriftShop_;
};

}  // namespace Pebblefen::Events
