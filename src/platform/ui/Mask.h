#pragma once
// Cuts everything below this object to its rectangle, for drawing and for the pointer.
// With showMaskGraphic off, the object's own graphic only shapes the mask and is not drawn.
#include "platform/engine/Component.h"

namespace Engine {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace Engine
