/*
 * Keeps the object tree and runs the component hooks that follow from changes to it. SetActive,
 * Attach and SetParent update the flags or links first, then call Activate, Deactivate or
 * AwakeAndEnable if the object is live and its effective state calls for it. Two flags on each
 * component, awoken_ and enableCalled_, record which hooks have run, so walking a subtree again
 * repeats none of them. Hooks go through CallHook, which logs an exception and lets the walk
 * continue.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/engine/HookCall.h"
#include "platform/engine/Scene.h"

namespace Engine {

std::string HookSite(const Component& c, const char* hook) {
    auto* o = c.Owner();
    return ShortTypeName(std::type_index(typeid(c))) + "." + hook + (o ? " on " + o->Path() : std::string());
}

void LogHookException(const Component& c, const char* hook, const std::exception* e) {
    if (e)
        Log::Exception(*e, HookSite(c, hook));
    else
        Log::Exception("unknown exception", HookSite(c, hook));
}

std::shared_ptr<GameObject> GameObject::Create(std::string name) {
    // The constructor is private, out of make_shared's reach. The shared_ptr made here is what
    // lets shared_from_this work later.
    return std::shared_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (auto* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

bool GameObject::IsLive() const { return scene_ && scene_->live_ && !IsDestroyed(); }

void GameObject::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetScene(scene);
}

void GameObject::AwakeAndEnable(Component& c) {
    if (c.IsDestroyed()) return;
    if (!c.awoken_) {
        // Set before the call, so a hook that re-enters this method, or throws, does not get a
        // second Awake.
        c.awoken_ = true;
        CallHook(c, "Awake", [&] { c.Awake(); });
    }
    // Checked afresh because Awake may have disabled or destroyed the component.
    if (c.enabled_ && !c.enableCalled_ && !c.IsDestroyed()) {
        c.enableCalled_ = true;
        CallHook(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void GameObject::Disable(Component& c) {
    // Pairs OnDisable with an earlier OnEnable; a component that was not enabled hears nothing.
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    CallHook(c, "OnDisable", [&] { c.OnDisable(); });
}

void GameObject::Activate() {
    if (!activeSelf_ || IsDestroyed()) return;
    // Copies: a hook may add components or children.
    auto comps = components_;
    for (auto& c : comps) AwakeAndEnable(*c);
    auto kids = children_;
    for (auto& k : kids) k->Activate();
}

// Needs no activeSelf_ test: parts that were already inactive have enableCalled_ cleared, so
// Disable skips them.
void GameObject::Deactivate() {
    auto comps = components_;
    for (auto& c : comps) Disable(*c);
    auto kids = children_;
    for (auto& k : kids) k->Deactivate();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    bool now = ActiveInHierarchy();
    // Under an inactive ancestor both values are false: the flag changes but no hook runs until
    // that ancestor is activated.
    if (!IsLive() || was == now) return;
    if (now)
        Activate();
    else
        Deactivate();
}

Component& GameObject::Attach(std::shared_ptr<Component> component) {
    // Owner and list are set before any hook, so Awake can already reach its object and the other
    // components.
    component->owner_ = std::static_pointer_cast<GameObject>(shared_from_this());
    components_.push_back(component);
    if (IsLive() && ActiveInHierarchy()) AwakeAndEnable(*component);
    return *component;
}

void GameObject::SetParent(GameObject* parent) {
    // A null parent alone doesn't prove there is nothing to do: the object may have a scene
    // without being among its roots yet.
    if (parent == parent_ &&
        (parent || (scene_ && std::find_if(scene_->roots_.begin(), scene_->roots_.end(),
                                           [this](auto& r) { return r.get() == this; }) != scene_->roots_.end())))
        return;
    // Starts at the new parent itself, so this also refuses an object as its own parent. It throws
    // before any link has changed.
    for (auto* p = parent; p; p = p->parent_)
        if (p == this) throw std::logic_error("SetParent: '" + name_ + "' cannot become a child of its own descendant");
    // Holds the object alive while it is out of its old owner's list.
    auto self = Shared();
    bool wasLive = IsLive();
    bool wasActive = wasLive && ActiveInHierarchy();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
    } else if (scene_) {
        scene_->RemoveRoot(this);
    }
    Scene* target = parent ? parent->scene_ : scene_;
    parent_ = parent;
    if (parent)
        parent->children_.push_back(self);
    else if (target)
        target->roots_.push_back(self);
    // Must precede the check below, because IsLive reads scene_. Hooks come last, when the links
    // are complete; a move between two active parents of live scenes runs none.
    SetScene(target);
    bool nowActive = IsLive() && ActiveInHierarchy();
    if (wasActive && !nowActive)
        Deactivate();
    else if (!wasActive && nowActive)
        Activate();
}

std::size_t GameObject::SiblingIndex() const {
    // An object with neither parent nor scene searches its own children, doesn't find itself and
    // gets 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = *it;
    list.erase(it);
    // Clamped after the removal, so the index is the final position: moving A to 2 in A, B, C, D
    // gives B, C, A, D, and 99 puts it last.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), self);
}

// Follows the first child with a matching name at each step and doesn't go back to try a later
// namesake. An empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (!c->IsDestroyed() && c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (auto* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

// Destroys children before their parent, and marks the object itself last so that IsLive still
// holds while its own hooks run.
void GameObject::DestroyTree() {
    if (IsDestroyed()) return;
    auto kids = children_;
    for (auto& k : kids) k->DestroyTree();
    auto comps = components_;
    bool live = IsLive();
    for (auto& c : comps) {
        if (live) Disable(*c);
        // A component that was not awoken gets no OnDestroy. OnDisable may have destroyed it
        // already, hence the second test.
        if (c->awoken_ && !c->IsDestroyed()) CallHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
        c->MarkDestroyed();
    }
    MarkDestroyed();
}

}  // namespace Engine
