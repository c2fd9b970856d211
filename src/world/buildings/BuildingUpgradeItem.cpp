/*
 * Rewrites an upgrade's cost label when the gold balance changes. Construct hooks GoldChanged to
 * the tracker and OnDestroy unhooks it; goldListener_ is 0 while nothing is hooked.
 */
#include "world/buildings/BuildingUpgradeItem.h"

#include "framework/core/INumberFormatter.h"
#include "platform/di/InjectorRegistry.h"
#include "rewards/CurrencyTracker.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(BuildingUpgradeItem, "BuildingUpgradeItem", .Field("Cost", &BuildingUpgradeItem::Cost));

void BuildingUpgradeItem::Construct(std::shared_ptr<Rewards::CurrencyTracker> currencyTracker,
                                    std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter) {
    // A second Construct would otherwise leave the first listener on the old tracker, still
    // calling into this view.
    if (currencyTracker_ && goldListener_) currencyTracker_->OnGoldUpdated.Remove(goldListener_);
    currencyTracker_ = std::move(currencyTracker);
    numberFormatter_ = std::move(numberFormatter);
    if (currencyTracker_)
        goldListener_ = currencyTracker_->OnGoldUpdated.Add([this](float balance) { GoldChanged(balance); });
}

// The wallet outlives the view: the view leaves its listeners when it goes.
void BuildingUpgradeItem::OnDestroy() {
    if (currencyTracker_ && goldListener_) currencyTracker_->OnGoldUpdated.Remove(goldListener_);
    goldListener_ = 0;
}

void BuildingUpgradeItem::GoldChanged(float /*balance*/) { CostChanged(); }

// Setting Cost does not refresh the label by itself: call this afterwards, or the old text stays
// until the balance next changes.
void BuildingUpgradeItem::CostChanged() {
    if (!currencyTracker_ || !numberFormatter_) return;
    CostLabelText.Set(numberFormatter_->ToKmb(Cost, 2, true));
}

}  // namespace Pebblefen::World
