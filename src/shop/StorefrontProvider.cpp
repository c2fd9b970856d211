/*
 * Answers each catalog update request with one log line, changing nothing.
 */
#include "shop/StorefrontProvider.h"

#include "platform/base/Log.h"

namespace Pebblefen::Shop {

void StorefrontProvider::UpdateCatalog() { Engine::Log::Info("StorefrontProvider.UpdateCatalog"); }

}  // namespace Pebblefen::Shop
