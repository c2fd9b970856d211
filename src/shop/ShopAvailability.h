#pragma once
// The stock query of the item windows and the task cards: an item level can be bought when the
// shop-hint task ("ShopHintTaskTrigger") is done and the shop's saved stock holds it, in the
// queried category, with a quantity above 0. Shop and category default to the general shop's
// flash sale.
#include <memory>
#include <optional>
#include <string>

#include "data/BuildingId.h"
#include "data/records/GeneralStoreState.h"
#include "platform/di/Deps.h"
#include "producers/effects/IShopAvailability.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Core {
class IServerSettings;
}
namespace Pebblefen::Data {
class StoreState;
class TaskState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Shop {

class ShopAvailability final : public Producers::IShopAvailability {
public:
    static constexpr const char* HintTaskKey = "ShopHintTaskTrigger";

    using Interfaces = Di::Interfaces<Producers::IShopAvailability>;
    using Deps = Di::Deps<Framework::Data::ISaveManager<Data::StoreState>,
                          Framework::Data::ISaveManager<Data::TaskState>, Core::IServerSettings>;
    ShopAvailability(std::shared_ptr<Framework::Data::ISaveManager<Data::StoreState>> store,
                     std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks,
                     std::shared_ptr<Core::IServerSettings> settings);

    Data::BuildingId ShopId = Data::BuildingId::GeneralShop;
    std::string ShopCategory = "Flash Sale";

    // True, with the stock entry, when the item can be bought now.
    bool IsAvailable(Data::TileType type, int level, std::optional<Data::ShopItemState>& out) const;

    bool IsAvailable(Data::TileType type, int level) const override;
    std::optional<ItemState> GetItemState(Data::TileType type, int level) const override;

private:
    const Data::ShopItemState* Find(Data::TileType type, int level) const;

    std::shared_ptr<Framework::Data::ISaveManager<Data::StoreState>> store_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks_;
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Shop
