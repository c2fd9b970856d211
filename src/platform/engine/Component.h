#pragma once
// A behaviour attached to a scene object. The engine calls the hooks:
//   Awake        once, when the object is first active in a live scene
//   OnEnable     each time the component becomes active and enabled
//   Start        once, before its first Update
//   FixedUpdate  every fixed-rate step; Update and LateUpdate every frame
//   OnDisable    each time it stops being active and enabled
//   OnDestroy    once, when it or its object is destroyed
// An exception escaping a hook is logged at the exception level and the frame goes on.
#include <memory>
#include <string>

#include "platform/engine/Ref.h"

namespace Engine {

class GameObject;
class Runtime;
class Scene;
struct Transform;

class Component : public Object {
public:
    ~Component() override;

    // The owning object; null once the owner is gone.
    GameObject* Owner() const;
    Transform& GetTransform() const;
    Scene* GetScene() const;
    Runtime& GetRuntime() const;  // throws when not in a scene

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;  // defined in GameObject.h

    template <class T = Component>
    Ref<T> SelfRef() {
        return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }
    // A token that expires when this component is destroyed (for subscriptions and routines).
    std::weak_ptr<void> Lifetime() { return std::weak_ptr<void>(shared_from_this()); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class SceneManager;
    std::weak_ptr<GameObject> owner_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
};

}  // namespace Engine
