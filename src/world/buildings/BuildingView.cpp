/*
 * Gives each building view a fresh GUID when it is constructed, so two views of one building
 * differ.
 */
#include "world/buildings/BuildingView.h"

#include "framework/core/Guid.h"
#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::World {

PF_COMPONENT(BuildingView, "BuildingView", .Field("BuildingId", &BuildingView::BuildingId));

BuildingView::BuildingView() : Id(Framework::Core::Guid::NewGuid().ToString()) {}

}  // namespace Pebblefen::World
