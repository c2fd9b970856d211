#pragma once
// The debug menu's view as its items use it: one button per item, the buttons cleared, the
// one-line status text, and a plain button for the sub-menus of grid items.
#include <memory>
#include <string>

#include "framework/ui/IAbstractView.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Pebblefen::Debug {

class IDebugMenuItem;

class IDebugMenuView : public virtual Framework::Ui::IAbstractView {
public:
    // A button labelled with the item's name; a tap invokes it, then the label is read again.
    virtual void AddItem(std::shared_ptr<IDebugMenuItem> item) = 0;
    // Every button but the layout's first child goes.
    virtual void Clear() = 0;
    // The status line, or null when the view has none.
    virtual Engine::Text* StatusText() = 0;
    // A copy of the button template at `address`, placed last in the button list at scale 1.
    virtual Engine::GameObject* MakeButton(const std::string& address) = 0;
    virtual bool IsActive() const = 0;
};

}  // namespace Pebblefen::Debug
