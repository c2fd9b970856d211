#pragma once
// A tap on one line of a pack (an item or a card pack opens its information).
namespace Pebblefen::Data {
struct CurrencyPackItem;
}

namespace Pebblefen::Shop {

class IPackItemClickHandler {
public:
    virtual ~IPackItemClickHandler() = default;
    virtual void HandleClick(const Data::CurrencyPackItem& itemData) = 0;
};

}  // namespace Pebblefen::Shop
