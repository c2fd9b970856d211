/*
 * Registers the Note component and its Text field by name.
 */
#include "core/Note.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Core {

PF_COMPONENT(Note, "Note", .Field("Text", &Note::Text));

}  // namespace Pebblefen::Core
