#pragma once
// One island on the world map's canvas: the island it stands for. The map's title reads the
// island nearest the middle of the screen (see WorldMapTitleController.h).
#include "data/CraftBuildingData.h"
#include "platform/engine/Component.h"

namespace Pebblefen::World {

class WorldMapIslandView final : public Engine::Component {
public:
    Data::IslandData IslandData;
};

}  // namespace Pebblefen::World
