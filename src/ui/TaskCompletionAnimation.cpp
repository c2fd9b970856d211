#include "ui/TaskCompletionAnimation.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen {

PF_COMPONENT(TaskCompletionAnimation, "TaskCompletionAnimation", .Field("stars", &TaskCompletionAnimation::stars));

}  // namespace Pebblefen
