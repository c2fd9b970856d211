#pragma once
// What the merge camera needs of the HUD's bottom bar: its main strip, whose height the board
// is kept clear of. The HUD, above the world, serves it.
namespace Engine {
class GameObject;
}

namespace Pebblefen::World {

class IBottomBarArea {
public:
    virtual ~IBottomBarArea() = default;
    // The bar's main strip (a UI rectangle), or null while there is none.
    virtual Engine::GameObject* MainBarRect() const = 0;
};

}  // namespace Pebblefen::World
