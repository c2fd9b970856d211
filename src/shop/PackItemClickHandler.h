#pragma once
// A tap on a pack line that is an item or a card pack opens that item's information; other lines
// (currencies, shards, decorations) and lines whose item or level cannot be read do nothing.
#include <memory>

#include "platform/di/Deps.h"
#include "shop/IPackItemClickHandler.h"

namespace Pebblefen::Rewards {
class ITileClickHandler;
}

namespace Pebblefen::Shop {

class PackItemClickHandler final : public IPackItemClickHandler {
public:
    using Interfaces = Di::Interfaces<IPackItemClickHandler>;
    using Deps = Di::Deps<Di::Optional<Rewards::ITileClickHandler>>;
    explicit PackItemClickHandler(Di::Optional<Rewards::ITileClickHandler> tiles = {});

    void HandleClick(const Data::CurrencyPackItem& itemData) override;

private:
    std::shared_ptr<Rewards::ITileClickHandler> tiles_;
};

}  // namespace Pebblefen::Shop
