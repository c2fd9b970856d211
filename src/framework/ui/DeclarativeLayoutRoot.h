#pragma once
// The top of a declarative layout. When it wakes it becomes the layout root of every view
// below it and initialises them, so views placed in the scene from the start are ready (and
// have registered themselves wherever they do) before anything asks for them.
#include "platform/engine/Component.h"

namespace Pebblefen::Framework::Ui {

class DeclarativeLayoutRoot : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace Pebblefen::Framework::Ui
