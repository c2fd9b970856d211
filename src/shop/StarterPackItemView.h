#pragma once
// One line of an offer popup's contents: the line's icon and title ("250 Coins"), and a button
// that the popup's controller wires to the line (an item's line opens its information). Lines come
// from a pool; a line given back loses its button's listeners.
//
// Template fields: "Button" (Button), "Title" (Text), "ItemIcon" (Image), "CardPack" (the card
// pack badge, shown only on card-pack lines).
#include <memory>

#include "data/offers/OfferTypes.h"
#include "platform/di/MemoryPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Pebblefen::Shop {

class IPackItemMetadataProvider;

class StarterPackItemView : public Engine::Component {
public:
    using Pool = Di::MemoryPool<StarterPackItemView>;
    static constexpr const char* Template = "Templates/Views/pnlNewStarterPackItem";

    void Construct(std::shared_ptr<IPackItemMetadataProvider> metadata);

    virtual void Init(const Data::CurrencyPackItem& currencyItem);
    virtual void Reset();
    void OnDespawned() { Reset(); }

    const Data::CurrencyPackItem& Item() const { return item_; }

    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Image> ItemIcon;
    Engine::Ref<Engine::GameObject> CardPack;

private:
    std::shared_ptr<IPackItemMetadataProvider> metadata_;
    Data::CurrencyPackItem item_;
};

}  // namespace Pebblefen::Shop
