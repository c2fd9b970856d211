/*
 * Opens the menu by firing a signal that carries the catalogue, and presses its buttons by name
 * for scripts. The catalogue is kept after its first build, so items hold their state between
 * openings.
 */
#include "debug/menu/DebugMenuOpener.h"

#include <any>

#include "debug/menu/DebugMenuCatalog.h"
#include "debug/menu/DebugMenuView.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Debug {

const std::shared_ptr<DebugMenuCatalog>& DebugMenuOpener::Catalog() {
    if (!catalog_) catalog_ = factory_();
    return catalog_;
}

bool DebugMenuOpener::Tap(const std::string& buttonName) {
    // A view without a list, or whose match has no Button, is passed over for the next one.
    for (auto* view : runtime_->Scenes().FindObjectsOfType<DebugMenuView>(false)) {
        auto* list = view->layoutGroup.Get();
        auto* button = list ? list->Find(buttonName) : nullptr;
        auto* b = button ? button->GetComponent<Engine::Button>() : nullptr;
        if (!b) continue;
        b->onClick.Invoke();
        return true;
    }
    return false;
}

void DebugMenuOpener::Open() {
    // The payload must hold exactly this shared_ptr type, since DebugMenuView::SetData casts to
    // it.
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<DebugMenuView>(),
                                                  .Data = std::any(Catalog()),
                                                  .OverlayClickClosesView = true,
                                                  .Priority = 1000});
}

}  // namespace Pebblefen::Debug
