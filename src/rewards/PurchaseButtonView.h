#pragma once
// The four widgets of a purchase button, held for the view that owns it: the currency's icon,
// the price, the button and its label. It has no behaviour of its own.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Pebblefen::Rewards {

class PurchaseButtonView final : public Engine::Component {
public:
    Engine::Ref<Engine::Image> CurrencyIcon;
    Engine::Ref<Engine::Text> CostLabel;
    Engine::Ref<Engine::Button> PurchaseButton;
    Engine::Ref<Engine::Text> ButtonLabel;
};

}  // namespace Pebblefen::Rewards
