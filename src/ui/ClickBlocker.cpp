/*
 * Registers the blocked flag as a template field, so templates can preset it.
 */
#include "ui/ClickBlocker.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Ui {

PF_COMPONENT(ClickBlocker, "ClickBlocker", .Field("IsClickBlocked", &ClickBlocker::IsClickBlocked));

}  // namespace Pebblefen::Ui
