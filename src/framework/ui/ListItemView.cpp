#include "framework/ui/ListItemView.h"

#include "platform/engine/ComponentRegistry.h"

namespace Tesk::Core::Views {

PF_COMPONENT(ListItemView, "ListItemView",
             .Field("IsTemplate", &ListItemView::IsTemplate)
                 .Field("Id", &ListItemView::Id)
                 .Field("Address", &ListItemView::Address)
                 .Field("PoolSize", &ListItemView::PoolSize)
                 .Field("MaxPoolSize", &ListItemView::MaxPoolSize));

}  // namespace Tesk::Core::Views
