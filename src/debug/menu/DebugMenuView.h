#pragma once
// The in-game debug menu (opened only where a build binds the menu): one button per item in a scrolling layout, a status line over them.
// The layout's first child stays when the buttons are cleared (the list's heading).
//
// Template fields: "layoutGroup" (the object of the buttons' layout), "debugButtonPrefab" (the
// address of the item button: a button with a text among its children), "statusText".
#include <any>
#include <memory>
#include <string>

#include "debug/menu/IDebugMenuView.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/SignalView.h"

namespace Pebblefen::Debug {

class DebugMenuView : public Ui::SignalView, public IDebugMenuView {
public:
    void Start() override;

    void AddItem(std::shared_ptr<IDebugMenuItem> item) override;
    void Clear() override;
    Engine::Text* StatusText() override { return statusText.Get(); }
    Engine::GameObject* MakeButton(const std::string& address) override;
    bool IsActive() const override;

    Engine::Ref<Engine::GameObject> layoutGroup;
    std::string debugButtonPrefab = "Templates/Views/DebugButton";
    Engine::Ref<Engine::Text> statusText;
    Engine::Ref<Engine::GameObject> closeButton;

protected:
    // A catalogue (std::shared_ptr<DebugMenuCatalog>): its items get this view and its console,
    // and the main list shows them sorted by label. Other data leaves the list as it is.
    void SetData(const std::any& data) override;
};

}  // namespace Pebblefen::Debug
