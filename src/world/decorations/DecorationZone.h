#pragma once
// On the tilemap of the cells a decoration may stand on: the cells are only looked up, never
// drawn, so the map switches its drawing off when it starts.
#include "platform/engine/Component.h"

namespace Pebblefen::World {

class DecorationZone : public Engine::Component {
public:
    void Start() override;
};

}  // namespace Pebblefen::World
