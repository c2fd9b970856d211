#pragma once
// The base of the older views, written for the declarative layout: each view knows the view it
// is laid out in and the layout root above them all, and is initialised once, when the root
// starts or, for a view made later, when its maker initialises the new tree.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
}

namespace Pebblefen::Framework::Ui {

class DeclarativeLayoutRoot;

class DeclarativeView : public Engine::Component {
public:
    DeclarativeView* LayoutParent() const;
    void SetLayoutParent(DeclarativeView* parent);
    DeclarativeLayoutRoot* LayoutRoot() const;
    void SetLayoutRoot(DeclarativeLayoutRoot* root);

    bool IsInitialized() const { return initialized_; }

    // Initialises every view of the tree that has not been yet, inactive ones included, each
    // parent before its children.
    static void InitializeTree(Engine::GameObject& root);
    // Gives every view of the tree `root` as its layout root.
    static void AssignLayoutRoot(Engine::GameObject& tree, DeclarativeLayoutRoot* root);

protected:
    // The view's own initialisation; InitializeTree calls it once.
    virtual void Initialize() {}

private:
    Engine::Ref<DeclarativeView> layoutParent_;
    Engine::Ref<DeclarativeLayoutRoot> layoutRoot_;
    bool initialized_ = false;
};

}  // namespace Pebblefen::Framework::Ui
