#pragma once
// One upgrade of a building: its title, description, icon and cost, the cost's label in the short
// form ("1.25K") kept current with the coin balance, and the upgrade button's tap.
#include <memory>
#include <string>

#include "framework/core/EventHandlers.h"
#include "framework/ui/DeclarativeView.h"
#include "framework/ui/ViewField.h"
#include "platform/ui/UiEvent.h"

namespace Pebblefen::Framework::Core {
class INumberFormatter;
}
namespace Pebblefen::Rewards {
class CurrencyTracker;
}

namespace Pebblefen::World {

class BuildingUpgradeItem : public Framework::Ui::DeclarativeView {
public:
    Framework::Ui::ViewField<bool> IsMaxed;
    Framework::Ui::ViewField<std::string> Title;
    Framework::Ui::ViewField<std::string> Description;
    Framework::Ui::ViewField<std::string> CostLabelText;
    float Cost = 0;
    Framework::Ui::ViewField<bool> UpgradeButtonDisabled;
    Framework::Ui::ViewField<std::string> IconImage;
    Engine::UiEvent<> OnClick;
    Framework::Ui::ViewField<bool> IsForceDisabled;

    void Construct(std::shared_ptr<Rewards::CurrencyTracker> currencyTracker,
                   std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter);
    void OnDestroy() override;

    void GoldChanged(float balance);
    // The cost's label from Cost, once both services are there.
    void CostChanged();
    void Click() { OnClick.Invoke(); }

private:
    std::shared_ptr<Rewards::CurrencyTracker> currencyTracker_;
    std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter_;
    Framework::Core::EventHandlers<float>::Id goldListener_ = 0;
};

}  // namespace Pebblefen::World
