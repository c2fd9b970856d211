#include "ui/binding/ListItemTemplate.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Scripts::Binding {

PF_COMPONENT(ListItemTemplate, "ListItemTemplate", .Field("address", &ListItemTemplate::address));

}  // namespace Pebblefen::Scripts::Binding
