#pragma once
// What a pack line shows: its title ("250 Coins") and its icon sprite.
#include <string>

namespace Pebblefen::Data {
struct CurrencyPackItem;
}

namespace Pebblefen::Shop {

struct PackItemMetadata {
    std::string Title;
    std::string Icon;
};

class IPackItemMetadataProvider {
public:
    virtual ~IPackItemMetadataProvider() = default;
    virtual PackItemMetadata GetMetadata(const Data::CurrencyPackItem& item) const = 0;
};

}  // namespace Pebblefen::Shop
