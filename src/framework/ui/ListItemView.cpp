/*
 * Registers the item view as a component under its name and ties each template field to the member
 * that receives its value.
 */
#include "framework/ui/ListItemView.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Framework::Ui {

PF_COMPONENT(ListItemView, "ListItemView",
             .Field("IsTemplate", &ListItemView::IsTemplate)
                 .Field("Id", &ListItemView::Id)
                 .Field("Address", &ListItemView::Address)
                 .Field("PoolSize", &ListItemView::PoolSize)
                 .Field("MaxPoolSize", &ListItemView::MaxPoolSize));

}  // namespace Pebblefen::Framework::Ui
