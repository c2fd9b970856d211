/*
 * Registers the template marker, which lets template files set its address field.
 */
#include "ui/binding/ListItemTemplate.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Ui {

PF_COMPONENT(ListItemTemplate, "ListItemTemplate", .Field("address", &ListItemTemplate::address));

}  // namespace Pebblefen::Ui
