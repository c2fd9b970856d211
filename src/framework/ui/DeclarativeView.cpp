/*
 * Keeps each view's layout links and runs its one-time initialisation. Whoever builds a tree sets
 * the links first and then calls InitializeTree, so that Initialize can rely on them.
 */
#include "framework/ui/DeclarativeView.h"

#include <memory>
#include <vector>

#include "framework/ui/DeclarativeLayoutRoot.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Framework::Ui {

DeclarativeView* DeclarativeView::LayoutParent() const { return layoutParent_.Get(); }

DeclarativeLayoutRoot* DeclarativeView::LayoutRoot() const { return layoutRoot_.Get(); }

void DeclarativeView::SetLayoutParent(DeclarativeView* parent) {
    layoutParent_ = parent ? parent->SelfRef<DeclarativeView>() : Engine::Ref<DeclarativeView>();
}

void DeclarativeView::SetLayoutRoot(DeclarativeLayoutRoot* root) {
    layoutRoot_ = root ? root->SelfRef<DeclarativeLayoutRoot>() : Engine::Ref<DeclarativeLayoutRoot>();
}

void DeclarativeView::InitializeTree(Engine::GameObject& root) {
    // Collected first: an initialisation may add objects to the tree.
    std::vector<std::shared_ptr<DeclarativeView>> views;
    root.Visit(
        [&](const Engine::GameObject& o) {
            for (auto& c : o.Components())
                if (auto v = std::dynamic_pointer_cast<DeclarativeView>(c); v && !v->IsDestroyed()) views.push_back(v);
            return true;
        },
        true);
    for (auto& v : views) {
        // Checked again here because an earlier view's Initialize may have destroyed this one or
        // initialised it through a nested call.
        if (v->initialized_ || v->IsDestroyed()) continue;
        // Set before the call, so a nested InitializeTree does not enter the same view again.
        v->initialized_ = true;
        v->Initialize();
    }
}

void DeclarativeView::AssignLayoutRoot(Engine::GameObject& tree, DeclarativeLayoutRoot* root) {
    // Replaces a root that is already set, unlike DeclarativeLayoutRoot::Awake, which fills in
    // only missing ones.
    for (auto* v : tree.GetComponentsInChildren<DeclarativeView>(true)) v->SetLayoutRoot(root);
}

PF_COMPONENT(DeclarativeView, "DeclarativeView");

}  // namespace Pebblefen::Framework::Ui
