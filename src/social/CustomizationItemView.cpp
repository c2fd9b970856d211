/*
 * Registers the item and colour swatch components with their template field names; each string is
 * what a template must use to fill that reference, so renaming one means changing the templates
 * with it.
 */
#include "social/CustomizationItemView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "ui/CosmeticIconView.h"
#include "ui/widgets/SharedWidgets.h"

namespace Pebblefen::Social {

PF_COMPONENT(CustomizationItemView, "CustomizationItemView",
             .Field("ItemIcon", &CustomizationItemView::ItemIcon)
                 .Field("Icon", &CustomizationItemView::Icon)
                 .Field("NewBadge", &CustomizationItemView::NewBadge));

PF_COMPONENT(
    ColorSlotView, "ColorSlotView",
    .Field("Swatch", &ColorSlotView::Swatch).Field("Pip", &ColorSlotView::Pip).Field("Lock", &ColorSlotView::Lock));

}  // namespace Pebblefen::Social
