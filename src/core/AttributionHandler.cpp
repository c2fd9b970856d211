/*
 * Meets the consent interface with a method that does nothing.
 */
#include "core/AttributionHandler.h"

namespace Pebblefen::Core {

void AttributionHandler::ConsentGranted() {}

}  // namespace Pebblefen::Core
