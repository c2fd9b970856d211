/*
 * Exposes the blockade's layout fields to scene files and, on start, stops simulating the object's
 * own 2D body; an object without such a body is left unchanged.
 */
#include "tasks/BlockadeGroup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Rigidbody2D.h"

namespace Pebblefen::Tasks {

PF_COMPONENT(BlockadeGroup, "BlockadeGroup",
             .Field("NumTasks", &BlockadeGroup::NumTasks)
                 .Field("ActivatedObjects", &BlockadeGroup::ActivatedObjects)
                 .Field("DeactivatedObjects", &BlockadeGroup::DeactivatedObjects));

void BlockadeGroup::Start() {
    if (auto* body = GetComponent<Engine::Rigidbody2D>()) body->simulated = false;
}

}  // namespace Pebblefen::Tasks
