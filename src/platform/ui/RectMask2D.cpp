/*
 * Registers the component under its name, with no fields exposed.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/engine/ComponentRegistry.h"

namespace Engine {

PF_COMPONENT(RectMask2D, "RectMask2D", );

}  // namespace Engine
