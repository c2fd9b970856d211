#pragma once
// A comment placed in a scene for whoever edits it; it does nothing when the game runs.
#include <string>

#include "platform/engine/Component.h"

namespace Pebblefen::Core {

class Note : public Engine::Component {
public:
    std::string Text;
};

}  // namespace Pebblefen::Core
