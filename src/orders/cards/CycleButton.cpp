/*
 * Registers the component under its scene name with its Effects field.
 */
#include "orders/cards/CycleButton.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Orders {

PF_COMPONENT(CycleButton, "CycleButton", .Field("Effects", &CycleButton::Effects));

}  // namespace Pebblefen::Orders
