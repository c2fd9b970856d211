#pragma once
// A named node of a scene: active flag, parent and children, a 2D transform and components.
// Objects are owned by their parent (or their scene, for roots); others hold Ref<GameObject>.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Engine {

class Scene;

class GameObject : public Object {
public:
    // A detached object (not in any scene yet); give it a parent or a scene to bring it to life.
    static std::shared_ptr<GameObject> Create(std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string tag;
    int layer = 0;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    GameObject* Parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return children_; }
    GameObject* Child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // Moves this object under `parent` (or to its scene's roots when null), keeping its local placement.
    void SetParent(GameObject* parent);
    void SetSiblingIndex(std::size_t index);
    std::size_t SiblingIndex() const;
    // "TopBar/btnSettings": the descendant reached by child names, inactive ones included.
    GameObject* Find(std::string_view path) const;
    // Full path from the scene root: "Canvas/TopBar/btnSettings".
    std::string Path() const;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    Scene* GetScene() const { return scene_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    Component& Attach(std::shared_ptr<Component> component);
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> GetComponentShared() const {
        for (auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    // Calls `fn` with each live component of type T, without collecting them first (per-frame
    // walks use it); `fn` must not add or remove components of this object.
    template <class T, class F>
    void ForEachComponent(F&& fn) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) fn(t);
    }
    // Depth-first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(
            [&](const GameObject& o) {
                if (!found) found = o.GetComponent<T>();
                return found == nullptr;
            },
            includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectComponentsInChildren(out, includeInactive);
        return out;
    }
    // The same, appended to `out` (a buffer the caller keeps from frame to frame).
    template <class T>
    void CollectComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        Visit(
            [&](const GameObject& o) {
                o.ForEachComponent<T>([&](T* t) { out.push_back(t); });
                return true;
            },
            includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (auto* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Visits this object and its descendants depth-first; the visitor returns false to stop.
    // Inactive subtrees are skipped unless includeInactive.
    // `visitor` is any callable taking the object and returning bool (no std::function wraps it,
    // so a walk makes no heap allocation).
    template <class F>
    bool Visit(F&& visitor, bool includeInactive = true) const {
        if (IsDestroyed()) return true;
        if (!includeInactive && !activeSelf_) return true;
        if (!visitor(*this)) return false;
        for (auto& c : children_)
            if (!c->Visit(visitor, includeInactive)) return false;
        return true;
    }

    Ref<GameObject> SelfRef() { return Ref<GameObject>(std::static_pointer_cast<GameObject>(shared_from_this())); }
    std::shared_ptr<GameObject> Shared() { return std::static_pointer_cast<GameObject>(shared_from_this()); }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    friend class Component;
    friend class SceneBuilder;
    explicit GameObject(std::string name) : name_(std::move(name)) {}

    // Lifecycle plumbing (see Component.h for the order of hooks).
    bool IsLive() const;
    void SetScene(Scene* scene);
    void Activate();    // awake + enable what is now active and enabled
    void Deactivate();  // disable what was enabled
    void DestroyTree();
    static void AwakeAndEnable(Component& c);
    static void Disable(Component& c);

    std::string name_;
    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    auto* o = Owner();
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace Engine
