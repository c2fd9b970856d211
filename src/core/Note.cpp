#include "core/Note.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Editor {

PF_COMPONENT(Note, "Note", .Field("Text", &Note::Text));

}  // namespace Pebblefen::Editor
