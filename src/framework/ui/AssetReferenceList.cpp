#include "framework/ui/AssetReferenceList.h"

#include "platform/engine/ComponentRegistry.h"

namespace Tesk::Core::Views {

PF_COMPONENT(AssetReferenceList, "AssetReferenceList", .Field("Assets", &AssetReferenceList::Assets));

}  // namespace Tesk::Core::Views
