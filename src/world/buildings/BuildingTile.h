#pragma once
// One building of a building list: its picture, and what buying it costs ("10k" "Coins" for now:
// every listed building is offered).
#include <string>

#include "framework/ui/ListItemView.h"
#include "framework/ui/ViewField.h"

namespace Pebblefen::World {

class BuildingTile : public Framework::Ui::ListItemView {
public:
    Framework::Ui::ViewField<std::string> BuildingSprite;
    Framework::Ui::ViewField<std::string> BuyAmount;
    Framework::Ui::ViewField<std::string> BuyCurrency;
    Framework::Ui::ViewField<bool> IsAvailableForPurchase;

protected:
    void Initialize() override;
};

}  // namespace Pebblefen::World
