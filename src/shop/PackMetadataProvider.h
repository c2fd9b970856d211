#pragma once
// A pack line's title and icon, as the reward it grants is named and drawn: "250 Coins" with the
// coin icon, "5 Seed" with the seed's, an item's name with its picture. What cannot be looked up
// shows the line's amount and text key.
#include <memory>

#include "platform/di/Deps.h"
#include "shop/IPackItemMetadataProvider.h"

namespace Pebblefen::Rewards {
class RewardInfo;
}
namespace Pebblefen::Data {
class CurrencyData;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}

namespace Pebblefen::Shop {

class PackMetadataProvider final : public IPackItemMetadataProvider {
public:
    using Interfaces = Di::Interfaces<IPackItemMetadataProvider>;
    using Deps = Di::Deps<Di::Optional<Rewards::RewardInfo>, Di::Optional<Data::CurrencyData>,
                          Di::Optional<Core::ILocalizedTextProvider>>;
    explicit PackMetadataProvider(Di::Optional<Rewards::RewardInfo> rewards = {},
                                  Di::Optional<Data::CurrencyData> currencies = {},
                                  Di::Optional<Core::ILocalizedTextProvider> texts = {});

    PackItemMetadata GetMetadata(const Data::CurrencyPackItem& item) const override;

private:
    std::string Text(const std::string& key) const;

    std::shared_ptr<Rewards::RewardInfo> rewards_;
    std::shared_ptr<Data::CurrencyData> currencies_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
};

}  // namespace Pebblefen::Shop
