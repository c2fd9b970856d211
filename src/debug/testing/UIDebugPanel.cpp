/*
 * Turns a table of hooks into labelled buttons under the panel's own object, then runs the
 * start-up hooks once the buttons exist.
 */
#include "debug/testing/UIDebugPanel.h"

#include <cctype>

#include "debug/menu/DebugGridMenuItem.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"

namespace Pebblefen::Debug {

PF_COMPONENT(UIDebugPanel, "UIDebugPanel", .Field("ButtonTemplate", &UIDebugPanel::ButtonTemplate));

std::string UIDebugPanel::ButtonLabel(const std::string& methodName) {
    std::string label;
    for (std::size_t i = 0; i < methodName.size(); ++i) {
        // The cast matters because std::isupper is undefined for a negative char.
        const auto c = static_cast<unsigned char>(methodName[i]);
        // A capital inside a word (after a letter or digit) starts a new one.
        if (i > 0 && std::isupper(c) &&
            (std::isalnum(static_cast<unsigned char>(methodName[i - 1])) || methodName[i - 1] == '_'))
            label += ' ';
        // Runs of capitals are split as well: "UIPanel" becomes "U I Panel".
        label += methodName[i];
    }
    return label;
}

void UIDebugPanel::Populate(const std::vector<DebugHook>& hooks) {
    auto* owner = Owner();
    // Without an owner there is no parent for the buttons, and the start-up hooks are skipped too.
    if (!owner) return;
    for (const auto& hook : hooks) {
        if (hook.HookKind != DebugHook::Kind::Method) continue;
        Engine::GameObject& button = GetRuntime().Scenes().Instantiate(ButtonTemplate, owner);
        button.GetTransform().localScale = {1, 1};
        SetButtonLabel(&button, ButtonLabel(hook.Name));
        if (auto* b = button.GetComponent<Engine::Button>())
            b->onClick.AddListener([call = hook.Call] {
                // A failing hook ends only its own click.
                try {
                    // The listener holds its own copy of the callback, so the table need not
                    // outlive Populate; an empty callback makes the click do nothing.
                    if (call) call();
                } catch (const std::exception& e) {
                    Engine::Log::Exception(e, "UIDebugPanel");
                }
            });
    }
    // No catch here: an exception leaves Populate, with the buttons already made.
    for (const auto& hook : hooks)
        if (hook.HookKind == DebugHook::Kind::Init && hook.Call) hook.Call();
}

}  // namespace Pebblefen::Debug
