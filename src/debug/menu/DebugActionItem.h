#pragma once
// An item whose tap is one call: a row of the catalogue with its label (read at every show, so
// it may print a state), its action and whether the menu closes or hides after it.
#include <functional>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"

namespace Pebblefen::Debug {

class DebugActionItem final : public BaseDebugMenuItem {
public:
    enum class After { Stay, Close, Hide };
    DebugActionItem(std::function<std::string()> name, std::function<void()> action, After after = After::Stay)
        : name_(std::move(name)), action_(std::move(action)), after_(after) {}
    DebugActionItem(std::string name, std::function<void()> action, After after = After::Stay)
        : DebugActionItem([n = std::move(name)] { return n; }, std::move(action), after) {}

    std::string Name() const override { return name_(); }
    void Invoke() override;
    // For an action that closes the menu later (after an awaited step): set once the item is
    // made, so the action can reach the item.
    void SetAction(std::function<void()> action) { action_ = std::move(action); }
    void Close() const { CloseMenu(); }
    void Hide() const { HideMenu(); }

private:
    std::function<std::string()> name_;
    std::function<void()> action_;
    After after_;
};

}  // namespace Pebblefen::Debug
