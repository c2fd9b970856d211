#pragma once
// The strip of store offers at the top of both shop screens: one card per offer, side by side, a
// page of the strip each (cards made from the template as needed and kept, the spare ones
// hidden); the "OfferView" analytics event of the card the strip shows; and an offer's purchase,
// asked of the store by its signal.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/IAnalyticsProvider.h"
#include "shop/ShopData.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Pebblefen::Shop {

struct ShopViewServices;

class ShopOfferStrip {
public:
    // Binds a card per offer under `container` (the strip as wide as its cards, one page at
    // least); `onBought` runs when a card's offer was bought.
    static void LayOutCards(Engine::Runtime& runtime, Engine::GameObject& container, const std::string& cardTemplate,
                            std::vector<Engine::GameObject*>& cards, const std::vector<ShopOfferItem>& offers,
                            const ShopViewServices& services, const std::function<void()>& onBought);
    // The "OfferView" event's parameters for the card at `index`; none for a card without its
    // pack or product.
    static std::optional<Framework::Core::EventParameters> OfferViewParameters(const ShopOfferItem& card, int index);
    // Asks the store for the offer; false when no store hears the signal (nothing is asked).
    static bool Purchase(Di::SignalBus* bus, const ShopOfferItem& item, std::function<void()> onBought);
    // A price as the analytics write it ("4.99").
    static std::string Invariant(double value);
};

}  // namespace Pebblefen::Shop
