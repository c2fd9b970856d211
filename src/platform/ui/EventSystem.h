#pragma once
// Routes pointer input to the UI: one per scene that has UI (the object "EventSystem"); the
// first active one of the loaded scenes is the one in use.
//
// Per pointer:
//   down      -> press: pointer-down to the handler above the hit object; it keeps the press
//   move      -> past dragThreshold pixels with a drag handler above the press: begin drag,
//                then drag events, all to that object even when the pointer leaves it; a
//                press held by another object is released (pointer-up) and will not click
//   up        -> pointer-up to the press holder; click when the click handler above the
//                release point is the one above the press point and no drag began; a drag
//                ends with drop (on the object under the pointer) and end drag
//   scroll    -> the scroll handler above the hit object
#include <functional>
#include <map>

#include "platform/base/Guarded.h"
#include "platform/engine/Component.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {

class EventSystem : public Component {
public:
    using Raycaster = std::function<GameObject*(Vec2 screen)>;

    float dragThreshold = 10;  // screen pixels

    void Process(const PointerInput& input, const Raycaster& raycast);
    // Ends every press and drag (the window lost focus, the app paused).
    void CancelAll();
    bool IsPointerDown(int pointerId = 0) const;
    bool IsDragging(int pointerId = 0) const;

    // The nearest object, from `from` upwards, with an active component implementing H.
    template <class H>
    static GameObject* HandlerAbove(GameObject* from) {
        for (auto* o = from; o; o = o->Parent())
            for (auto& c : o->Components())
                if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
        return nullptr;
    }
    // Calls fn on every active component of `object` implementing H.
    template <class H>
    static void Send(GameObject* object, const std::function<void(H&)>& fn);

    void OnDisable() override { CancelAll(); }
    void OnApplicationFocus(bool focused) override {
        if (!focused) CancelAll();
    }

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        bool eligibleForClick = false;
        Ref<GameObject> clickHandler;  // the click handler above the press point
    };
    void Down(Pointer& p, GameObject* hit);
    void Move(Pointer& p);
    void Up(Pointer& p, GameObject* hit);
    std::map<int, Pointer> pointers_;
    // While an input is routed a handler may switch the event system off (CancelAll): the
    // pointers are then let go at the end of the routing, not under the handler's feet.
    int routing_ = 0;
    bool clearAfterRouting_ = false;
};

template <class H>
void EventSystem::Send(GameObject* object, const std::function<void(H&)>& fn) {
    if (!object || object->IsDestroyed()) return;
    auto components = object->Components();  // a handler may add or remove components
    for (auto& c : components)
        if (c->IsActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) Guarded("pointer event handler", [&] { fn(*h); });
}

}  // namespace Engine
