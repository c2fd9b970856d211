/*
 * Connects a scene button to the shop through signals. On start it announces the general shop,
 * then decides once whether its group is visible and attaches the tap handler; the two actions
 * fire further signals. It relies on Construct having supplied the signal bus before Start.
 */
#include "shop/ShopButton.h"

#include "data/BuildingId.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "rewards/IShops.h"
#include "shop/DisplayShopCommand.h"

namespace Pebblefen::Shop {

PF_INJECTABLE_COMPONENT(ShopButton, "ShopButton",
                        .Field("Button", &ShopButton::Button).Field("Group", &ShopButton::Group));

void ShopButton::Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<Rewards::IShops> shops) {
    signals_ = std::move(signals);
    shops_ = shops;
}

void ShopButton::Start() {
    if (!signals_) return;
    // Availability goes first: ShopController answers it by creating the shop's saved state, and
    // without that state it reports no item availability.
    signals_->Fire(DisplayShopCommand::Availability{true, Data::BuildingId::GeneralShop});
    signals_->Fire(DisplayShopCommand::UpdateItemAvailability{Data::BuildingId::GeneralShop});
    // No button that opens nothing: hidden while the shop cannot open.
    const bool open = shops_ && shops_->IsOpen(static_cast<int>(Data::BuildingId::GeneralShop));
    if (auto* group = Group.Get()) group->SetActive(open);
    // Lifetime() ties the listener to this component, which the lambda reaches through its raw
    // this pointer.
    if (auto* button = Button.Get()) button->onClick.AddListener([this] { OpenShop(); }, Lifetime());
}

void ShopButton::OpenShop() {
    if (signals_) signals_->Fire(DisplayShopCommand::Signal{Data::BuildingId::GeneralShop, Reason});
}

void ShopButton::UpgradeShop() {
    if (signals_) signals_->Fire(UpgradeShopCommand::Signal{Data::BuildingId::GeneralShop});
}

}  // namespace Pebblefen::Shop
