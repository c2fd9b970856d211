#pragma once
// What the island tutorials read of the remote settings: the move prompt's text.
#include <string>

namespace Pebblefen::Tutorial::Island {

class IIslandTutorialSettings {
public:
    virtual ~IIslandTutorialSettings() = default;
    virtual std::string MovePromptText() = 0;
};

}  // namespace Pebblefen::Tutorial::Island
