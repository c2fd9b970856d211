#include "core/AttributionHandler.h"

namespace Brannic::System {

void AttributionHandler::ConsentGranted() {}

}  // namespace Brannic::System
