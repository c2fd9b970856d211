#pragma once
// How the avatar is sorted when it is placed at this task marker: its sorting layer and order.
#include <string>

#include "platform/engine/Component.h"

namespace Pebblefen::Tasks {

class PlayerLayer final : public Engine::Component {
public:
    std::string SortingLayerName = "Buildings";
    int OrderInLayer = 0;
};

}  // namespace Pebblefen::Tasks
