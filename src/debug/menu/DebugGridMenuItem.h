#pragma once
// The base of the items that replace the main list by a sub-menu of their own buttons: a tap
// clears the menu, adds "Back" (ResetGrid, or the level above) and the item's buttons; a
// button may clear and rebuild the grid again for a deeper level.
#include <functional>
#include <memory>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"

namespace Engine {
class GameObject;
}
namespace Pebblefen::Data {
class GameData;
}

namespace Pebblefen::Debug {

class DebugMenuCatalog;

class DebugGridMenuItem : public BaseDebugMenuItem {
public:
    DebugGridMenuItem(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<DebugMenuCatalog> allDebugActions);

    void Clear() const;
    // A button of the image-button template labelled `label`, its icon switched off; a tap runs
    // `action`. Null without a menu view.
    Engine::GameObject* AddButton(const std::string& label, std::function<void()> action) const;
    // The same with the icon left on for the caller to fill.
    Engine::GameObject* AddButtonWithIcon(const std::string& label, std::function<void()> action) const;
    // The full main list again, sorted by label.
    void ResetGrid() const;
    // Shrinks the button's label from its own font size, down to `minSize` at the least, until
    // its lines fit the label's rectangle.
    static void FitLabel(Engine::GameObject* button, float minSize = 10);

protected:
    const Data::GameData& GameData() const { return *gameData_; }

private:
    Engine::GameObject* MakeButton(const std::string& label, std::function<void()> action, bool icon) const;

    std::shared_ptr<Data::GameData> gameData_;
    // The catalogue holds its items, this one among them: held weakly, or the two would keep each
    // other alive. Whoever opens the menu keeps the catalogue.
    std::weak_ptr<DebugMenuCatalog> allDebugActions_;
};

// The main list: the view cleared, then one button per item of the catalogue sorted by label
// (one ordinal comparison: the same order on every machine).
void FillMainList(IDebugMenuView& view, const DebugMenuCatalog& catalog);

// Sets the first text among `button`'s children (the label), names the button after the letters
// and digits of the label's first line, and returns it; null without one.
Engine::GameObject* SetButtonLabel(Engine::GameObject* button, const std::string& label);

}  // namespace Pebblefen::Debug
