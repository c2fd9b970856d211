/*
 * Registers the separator row's component under its name, with no fields.
 */
#include "ui/FeedSeparatorItemView.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Ui {

PF_COMPONENT(FeedSeparatorItemView, "FeedSeparatorItemView");

}  // namespace Pebblefen::Ui
