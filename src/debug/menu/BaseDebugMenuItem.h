#pragma once
// The base every debug-menu item derives from: the console and the menu view it was handed,
// the menu's close, hide and status line, and the Refreshed event an item raises when its label
// changed without a tap.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "debug/menu/IDebugMenuItem.h"

namespace Pebblefen::Debug {

class DebugConsole;
class IDebugMenuView;

class BaseDebugMenuItem : public IDebugMenuItem {
public:
    using RefreshedHandler = std::function<void(IDebugMenuItem&)>;

    void Inject(std::shared_ptr<DebugConsole> console, std::weak_ptr<IDebugMenuView> view);
    void AddRefreshed(RefreshedHandler handler) { refreshed_.push_back(std::move(handler)); }

protected:
    virtual void OnRefresh(IDebugMenuItem& item);

    DebugConsole* Console() const { return console_.get(); }
    // The menu view, or null before Inject (or once the view is gone).
    std::shared_ptr<IDebugMenuView> MenuView() const { return view_.lock(); }
    void CloseMenu() const;
    void HideMenu() const;
    // Writes the menu's status line when the view has one.
    void SetStatus(const std::string& text) const;

private:
    std::shared_ptr<DebugConsole> console_;
    std::weak_ptr<IDebugMenuView> view_;
    std::vector<RefreshedHandler> refreshed_;
};

}  // namespace Pebblefen::Debug
