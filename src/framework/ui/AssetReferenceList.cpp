/*
 * Registers a component that only carries its template's address list and has no behaviour.
 */
#include "framework/ui/AssetReferenceList.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Framework::Ui {

PF_COMPONENT(AssetReferenceList, "AssetReferenceList", .Field("Assets", &AssetReferenceList::Assets));

}  // namespace Pebblefen::Framework::Ui
