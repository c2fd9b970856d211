#pragma once
// Marks the views that wait in the display queue for their turn (the popup dialog, the user
// prompt and the unlock splash interfaces extend it).
#include "framework/ui/IAbstractView.h"

namespace Pebblefen::Framework::Ui {

class IAbstractQueuedView : public virtual IAbstractView {};

}  // namespace Pebblefen::Framework::Ui
