/*
 * Registers the component for injection, with its text key settable from scene data.
 */
#include "core/LocalizedText.h"

#include "core/LocalizedTextProvider.h"
#include "platform/di/InjectorRegistry.h"

namespace Pebblefen::Core {

PF_INJECTABLE_COMPONENT(LocalizedText, "LocalizedText", .Field("stringToken", &LocalizedText::stringToken));

}  // namespace Pebblefen::Core
