/*
 * Passes the building's taps, registration and removal on to the merchant's commands, which it
 * holds weakly: once they are gone, or before Attach, each of these calls does nothing.
 */
#include "world/merchant/TradingBuilding.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "world/merchant/OrderSystemCommands.h"

namespace Pebblefen::World {

PF_COMPONENT(TradingBuilding, "TradingBuilding", .Field("Button", &TradingBuilding::Button));

void TradingBuilding::Start() {
    if (auto* button = Button.Get()) button->onClick.AddListener([this] { ShowOrders(); }, Lifetime());
}

void TradingBuilding::OnDestroy() {
    // Relies on OnApplicationQuit having set the flag before the objects are destroyed.
    if (isQuitting_) return;
    if (auto commands = orderSystemCommands_.lock()) commands->Unregister();
}

void TradingBuilding::Register() {
    if (auto commands = orderSystemCommands_.lock()) commands->Register();
}

void TradingBuilding::ShowOrders() {
    if (auto commands = orderSystemCommands_.lock()) commands->ShowView();
}

}  // namespace Pebblefen::World
