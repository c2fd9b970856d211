#include "debug/menu/DebugMenuOpener.h"

#include <any>

#include "debug/menu/DebugMenuCatalog.h"
#include "debug/menu/DebugMenuView.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Debug {

const std::shared_ptr<DebugMenuCatalog>& DebugMenuOpener::Catalog() {
    if (!catalog_) catalog_ = factory_();
    return catalog_;
}

void DebugMenuOpener::Open() {
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<DebugMenuView>(),
                                                  .Data = std::any(Catalog()),
                                                  .OverlayClickClosesView = true,
                                                  .Priority = 1000});
}

}  // namespace Pebblefen::Debug
