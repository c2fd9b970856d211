#pragma once
// Cuts everything below this object to its rectangle, for drawing and for the pointer; needs
// no graphic of its own.
#include "platform/engine/Component.h"

namespace Engine {

class RectMask2D : public Component {};

}  // namespace Engine
