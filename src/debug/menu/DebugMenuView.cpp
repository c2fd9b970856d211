/*
 * Hosts the debug menu's buttons and connects them to the catalogue's items. The catalogue arrives
 * as untyped data; items that derive from the base are then given the console and this view, and
 * the main list is filled. Grid items later use the same clearing and button making to show their
 * own pages in the same list.
 */
#include "debug/menu/DebugMenuView.h"

#include "debug/menu/DebugConsole.h"
#include "debug/menu/DebugGridMenuItem.h"
#include "debug/menu/DebugMenuCatalog.h"
#include "debug/menu/IDebugMenuItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Debug {

PF_SIGNAL_VIEW(DebugMenuView, "DebugMenuView",
               .Field("layoutGroup", &DebugMenuView::layoutGroup)
                   .Field("debugButtonPrefab", &DebugMenuView::debugButtonPrefab)
                   .Field("statusText", &DebugMenuView::statusText)
                   .Field("closeButton", &DebugMenuView::closeButton));

void DebugMenuView::Start() {
    SignalView::Start();
    if (auto* status = statusText.Get()) status->text = "Debug ready.";
    if (auto* object = closeButton.Get())
        if (auto* button = object->GetComponent<Engine::Button>())
            button->onClick.AddListener([this] { Close(); }, Lifetime());
}

Engine::GameObject* DebugMenuView::MakeButton(const std::string& address) {
    auto* parent = layoutGroup.Get();
    if (!parent || address.empty()) return nullptr;
    Engine::GameObject& button = GetRuntime().Scenes().Instantiate(address, parent);
    button.GetTransform().localScale = {1, 1};
    return &button;
}

void DebugMenuView::AddItem(std::shared_ptr<IDebugMenuItem> item) {
    Engine::GameObject* button = MakeButton(debugButtonPrefab);
    if (!button || !item) return;
    SetButtonLabel(button, item->Name());
    auto* text = button->GetComponentInChildren<Engine::Text>(true);
    // The listeners share ownership of the item, so it outlives a tap. The second also captures a
    // raw text pointer and is therefore bound to that text's lifetime.
    if (auto* b = button->GetComponent<Engine::Button>()) {
        // The tap first, then the label again: a label that shows a state shows the new one.
        b->onClick.AddListener([item] { item->Invoke(); }, Lifetime());
        if (text) b->onClick.AddListener([item, text] { text->text = item->Name(); }, text->Lifetime());
    }
}

void DebugMenuView::Clear() {
    auto* parent = layoutGroup.Get();
    if (!parent) return;
    // The loop runs over its own copy, so destroying children can't disturb it. It starts at 1:
    // the list's first child is kept, and a list of one or none is left as it is.
    const auto children = parent->Children();
    for (std::size_t i = 1; i < children.size(); ++i) GetRuntime().Destroy(*children[i]);
}

void DebugMenuView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for a different type or empty data instead of
    // throwing.
    const auto* catalog = std::any_cast<std::shared_ptr<DebugMenuCatalog>>(&data);
    if (!catalog || !*catalog || !Owner()) return;
    // Items store this view weakly; a strong reference would form a cycle through the button
    // listeners, which hold the items.
    auto self = Owner()->GetComponentShared<DebugMenuView>();
    auto console = Owner()->GetComponentShared<DebugConsole>();
    for (const auto& item : (*catalog)->Items())
        if (auto* base = dynamic_cast<BaseDebugMenuItem*>(item.get())) base->Inject(console, self);
    // Filled after the injection, so that items already have their view when their buttons appear.
    FillMainList(*this, **catalog);
}

bool DebugMenuView::IsActive() const { return Owner() && Owner()->ActiveSelf(); }

}  // namespace Pebblefen::Debug
