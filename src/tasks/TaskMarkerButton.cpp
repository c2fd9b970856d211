/*
 * Registers the button component under its name and binds each of its scene fields by name, so
 * that a scene can fill the references. A new scene reference in the class needs its own Field
 * entry here.
 */
#include "tasks/TaskMarkerButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Tasks {

PF_COMPONENT(TaskMarkerButton, "TaskMarkerButton",
             .Field("Canvas", &TaskMarkerButton::Canvas)
                 .Field("Button", &TaskMarkerButton::Button)
                 .Field("ButtonImage", &TaskMarkerButton::ButtonImage)
                 .Field("InnerButtonImage", &TaskMarkerButton::InnerButtonImage)
                 .Field("PipImage", &TaskMarkerButton::PipImage)
                 .Field("Shiny", &TaskMarkerButton::Shiny)
                 .Field("ProgressText", &TaskMarkerButton::ProgressText));

}  // namespace Pebblefen::Tasks
