/*
 * Registers the component under its name, with the stars reference as its one field.
 */
#include "ui/TaskCompletionAnimation.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Ui {

PF_COMPONENT(TaskCompletionAnimation, "TaskCompletionAnimation", .Field("stars", &TaskCompletionAnimation::stars));

}  // namespace Pebblefen::Ui
