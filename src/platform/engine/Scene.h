#pragma once
// A loaded scene: its root objects, the data it was built from, and lookups by path and type.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"

namespace Engine {

class Runtime;

class Scene : public Object {
public:
    Scene(Runtime& runtime, std::string name, std::string address);
    ~Scene() override;

    const std::string& Name() const { return name_; }
    const std::string& Address() const { return address_; }
    bool IsLoaded() const { return loaded_; }
    Runtime& GetRuntime() const { return runtime_; }

    // The scene file's "context" section (which installers build this scene's container and
    // which scene's container is its parent); null when the scene has none.
    const Value& ContextData() const { return context_; }
    void SetContextData(Value v) { context_ = std::move(v); }

    GameObject& CreateObject(std::string name);
    // Takes a detached object (for example a template copy) as a new root.
    GameObject& AddRoot(std::shared_ptr<GameObject> object);
    const std::vector<std::shared_ptr<GameObject>>& Roots() const { return roots_; }

    // "Canvas/TopBar/btnSettings": first segment names a root; inactive objects are found too.
    GameObject* Find(std::string_view path) const;

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = true) const {
        std::vector<T*> out;
        CollectObjectsOfType(out, includeInactive);
        return out;
    }
    // The same, appended to `out`.
    template <class T>
    void CollectObjectsOfType(std::vector<T*>& out, bool includeInactive = true) const {
        for (auto& r : roots_) r->CollectComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = true) const {
        for (auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    Ref<Scene> SelfRef() { return Ref<Scene>(std::static_pointer_cast<Scene>(shared_from_this())); }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Runtime;
    void RemoveRoot(GameObject* object);
    void MarkLoaded(bool loaded) { loaded_ = loaded; }
    void DestroyAll();

    Runtime& runtime_;
    std::string name_;
    std::string address_;
    Value context_;
    bool loaded_ = false;
    bool live_ = false;  // hooks run for objects added to a live scene
    std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace Engine
