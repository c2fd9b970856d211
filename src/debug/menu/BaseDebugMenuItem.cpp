/*
 * Gives items guarded access to the menu view: it is locked anew for each call, so close, hide and
 * status do nothing before injection or once the view is gone.
 */
#include "debug/menu/BaseDebugMenuItem.h"

#include "debug/menu/DebugConsole.h"
#include "debug/menu/IDebugMenuView.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Debug {

// A repeated call replaces both references; the registered Refreshed handlers stay.
void BaseDebugMenuItem::Inject(std::shared_ptr<DebugConsole> console, std::weak_ptr<IDebugMenuView> view) {
    console_ = std::move(console);
    view_ = std::move(view);
}

void BaseDebugMenuItem::OnRefresh(IDebugMenuItem& item) {
    for (auto& handler : refreshed_) handler(item);
}

void BaseDebugMenuItem::CloseMenu() const {
    if (auto view = MenuView()) view->Close();
}

void BaseDebugMenuItem::HideMenu() const {
    if (auto view = MenuView()) view->Hide();
}

void BaseDebugMenuItem::SetStatus(const std::string& text) const {
    if (auto view = MenuView())
        if (auto* status = view->StatusText()) status->text = text;
}

}  // namespace Pebblefen::Debug
