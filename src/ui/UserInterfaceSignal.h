#pragma once
// A command from the interface, always fired with an identifier ("ShowTravelView",
// "ExploreIslandCommand", "VisitIslandCommand", "FillOrderCommand"); the handlers live with
// their features.
//   Signals.FireId("VisitIslandCommand", UserInterfaceSignal{.Data = islandItem});
#include <any>

#include "framework/ui/DeclarativeView.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Ui {

struct UserInterfaceSignal {
    Engine::Ref<Framework::Ui::DeclarativeView> Source;
    std::any Data;
};

}  // namespace Pebblefen::Ui
