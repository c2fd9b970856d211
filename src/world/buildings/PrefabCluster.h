#pragma once
// A tool for laying out island scenes: SnapToGrid moves every object directly under
// ChildContainer to the corner of the grid cell it stands in. Prefab, Radius and NumObjects are
// kept for the layout tool and read by nothing here.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
class TileGrid;
}  // namespace Engine

namespace Pebblefen::World {

class PrefabCluster : public Engine::Component {
public:
    Engine::Ref<Engine::TileGrid> Grid;
    Engine::Ref<Engine::GameObject> ChildContainer;
    std::string Prefab;
    float Radius = 20;
    int NumObjects = 5;

    void SnapToGrid();
};

}  // namespace Pebblefen::World
