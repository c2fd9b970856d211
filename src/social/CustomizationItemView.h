#pragma once
// The entries of the avatar editor's lists: an item (`CustomizationItemView`: its picture, the
// cosmetic icon that draws a part without a ready picture, and its "new" marks) and a colour
// swatch (`ColorSlotView`: the dot of a new colour and the lock of a colour not owned). Both
// carry a toggle; the editor keeps one entry of a list on.
//
// Template fields: item "ItemIcon", "Icon", "NewBadge"; swatch "Swatch" (the coloured image),
// "Pip", "Lock".
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Image;
}
namespace Pebblefen::Ui {
class CosmeticIconView;
class NewBadge;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Social {

class CustomizationItemView final : public Engine::Component {
public:
    Engine::Ref<Engine::Image> ItemIcon;
    Engine::Ref<Ui::CosmeticIconView> Icon;
    Engine::Ref<Ui::NewBadge> NewBadge;
};

class ColorSlotView final : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Swatch;
    Engine::Ref<Engine::GameObject> Pip;
    Engine::Ref<Engine::GameObject> Lock;
};

}  // namespace Pebblefen::Social
