/*
 * Registers the mask component and its one field with the component registry.
 */
#include "platform/ui/Mask.h"

#include "platform/engine/ComponentRegistry.h"

namespace Engine {

PF_COMPONENT(Mask, "Mask", .Field("showMaskGraphic", &Mask::showMaskGraphic));

}  // namespace Engine
