/*
 * Registers the component with `simulated` as its one named field.
 */
#include "platform/ui/Rigidbody2D.h"

#include "platform/engine/ComponentRegistry.h"

namespace Engine {

PF_COMPONENT(Rigidbody2D, "Rigidbody2D", .Field("simulated", &Rigidbody2D::simulated));

}  // namespace Engine
