/*
 * Registers the purchase button component and ties a field name to each of its widget references.
 */
#include "rewards/PurchaseButtonView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Rewards {

// These names are plain strings, so renaming a member does not rename the registered field.
PF_COMPONENT(PurchaseButtonView, "PurchaseButtonView",
             .Field("CurrencyIcon", &PurchaseButtonView::CurrencyIcon)
                 .Field("CostLabel", &PurchaseButtonView::CostLabel)
                 .Field("PurchaseButton", &PurchaseButtonView::PurchaseButton)
                 .Field("ButtonLabel", &PurchaseButtonView::ButtonLabel));

}  // namespace Pebblefen::Rewards
