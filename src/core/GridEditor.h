#pragma once
// What the board layout tool works with: a tile template, the board configuration it lays out
// and the board's background. It does nothing when the game runs.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Engine {
class SpriteRenderer;
}

namespace Pebblefen::Core {

class GridEditor : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> MergeTile;
    std::string GridConfig;  // the name of the board configuration
    Engine::Ref<Engine::SpriteRenderer> MergeBackground;
};

}  // namespace Pebblefen::Core
