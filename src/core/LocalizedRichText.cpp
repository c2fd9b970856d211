/*
 * Registers the component for injection and lets scene data set its text key by name.
 */
#include "core/LocalizedRichText.h"

#include "core/LocalizedTextProvider.h"
#include "platform/di/InjectorRegistry.h"

namespace Pebblefen::Core {

PF_INJECTABLE_COMPONENT(LocalizedRichText, "LocalizedRichText", .Field("stringToken", &LocalizedRichText::stringToken));

}  // namespace Pebblefen::Core
