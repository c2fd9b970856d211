/*
 * Turns raw pointer input into press, click, drag, drop and scroll calls on the handlers of the
 * objects hit. Process keeps one record per pointer and passes it to Down, Move or Up, which send
 * the calls; a press fixes its targets until the release. Handlers may call back into this class,
 * so Up clears the record before telling anyone, and the records are not thrown away while an
 * input is being routed.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/ComponentRegistry.h"

namespace Engine {

namespace {
// Handlers are held by reference between events, and an object may be destroyed or switched off
// meanwhile; either way it counts as gone.
GameObject* Live(const Ref<GameObject>& r) {
    auto* o = r.Get();
    return o && o->ActiveInHierarchy() ? o : nullptr;
}
}  // namespace

void EventSystem::Process(const PointerInput& input, const Raycaster& raycast) {
    // Counts nested calls, as a handler may route another input. `p` below refers into pointers_,
    // so a CancelAll from a handler only asks for the clearing, and the outermost call does it on
    // leaving, even by an exception.
    ++routing_;
    struct Routed {
        EventSystem& system;
        ~Routed() {
            if (--system.routing_ == 0 && system.clearAfterRouting_) {
                system.clearAfterRouting_ = false;
                system.pointers_.clear();
            }
        }
    } routed{*this};
    Pointer& p = pointers_[input.pointerId];
    p.data.pointerId = input.pointerId;
    // Moves need no hit test: drags stay with their object and hovering is not reported.
    GameObject* hit = nullptr;
    if (input.phase != PointerPhase::Move) {
        hit = raycast ? raycast(input.position) : nullptr;
        p.data.hit = hit ? hit->SelfRef() : Ref<GameObject>();
    }
    p.data.delta = input.position - p.data.position;
    // A press, or a pointer that is not held, has no earlier position worth measuring from, so a
    // touch landing far from the last one reports no jump.
    if (input.phase == PointerPhase::Down || (!p.down && input.phase != PointerPhase::Scroll)) p.data.delta = {};
    p.data.position = input.position;

    switch (input.phase) {
        case PointerPhase::Down:
            if (p.down) Up(p, hit);  // a lost release: finish the old press first
            Down(p, hit);
            break;
        case PointerPhase::Move:
            if (p.down) Move(p);
            break;
        case PointerPhase::Up:
            if (p.down) Up(p, hit);
            break;
        case PointerPhase::Scroll: {
            p.data.scrollDelta = input.scrollDelta;
            Send<IScrollHandler>(HandlerAbove<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(p.data); });
            p.data.scrollDelta = {};
            break;
        }
    }
    // Each new touch brings a new id, so finished ones would pile up.
    if (!p.down && input.pointerId != 0) pointers_.erase(input.pointerId);  // finished touches
}

void EventSystem::Down(Pointer& p, GameObject* hit) {
    p.down = true;
    p.eligibleForClick = true;
    p.data.dragging = false;
    p.data.pressPosition = p.data.position;
    // A press belongs to the nearest down handler, or else to the click handler; the click target
    // is remembered separately, because the two can be different objects.
    GameObject* downHandler = HandlerAbove<IPointerDownHandler>(hit);
    GameObject* clickHandler = HandlerAbove<IPointerClickHandler>(hit);
    GameObject* press = downHandler ? downHandler : clickHandler;
    p.data.pointerPress = press ? press->SelfRef() : Ref<GameObject>();
    p.clickHandler = clickHandler ? clickHandler->SelfRef() : Ref<GameObject>();
    GameObject* drag = HandlerAbove<IDragHandler>(hit);
    p.data.pointerDrag = drag ? drag->SelfRef() : Ref<GameObject>();
    Send<IPointerDownHandler>(downHandler, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void EventSystem::Move(Pointer& p) {
    GameObject* drag = Live(p.data.pointerDrag);
    if (!drag) return;
    if (!p.data.dragging) {
        Vec2 moved = p.data.position - p.data.pressPosition;
        // With a threshold of 10, a move to 6 pixels away sends nothing; one to 12 sends begin and
        // drag, both with a delta of length 12.
        if (moved.Length() < dragThreshold) return;
        p.data.dragging = true;
        p.eligibleForClick = false;
        GameObject* press = Live(p.data.pointerPress);
        // When another object takes over the drag, the pressed one gets its release now, and its
        // reference is dropped so that Up does not send it twice.
        if (press && press != drag) {
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
            p.data.pointerPress.Reset();
        }
        // The drag starts where the pointer went down, so the first drag event carries the
        // whole movement past the threshold.
        p.data.delta = moved;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    }
    Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::Up(Pointer& p, GameObject* hit) {
    // The pointer is let go before anyone hears of it: a handler that cancels every pointer (the
    // event system switched off) or presses again finds this press finished, and is told once.
    PointerEventData data = p.data;
    const bool click = p.eligibleForClick;
    const Ref<GameObject> clickHandler = p.clickHandler;
    p.down = false;
    p.eligibleForClick = false;
    p.data.dragging = false;
    p.data.pointerPress.Reset();
    p.data.pointerDrag.Reset();
    p.clickHandler.Reset();
    GameObject* press = Live(data.pointerPress);
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (click) {
        GameObject* clickHere = HandlerAbove<IPointerClickHandler>(hit);
        GameObject* clickAtPress = Live(clickHandler);
        // A click needs the same live object under both press and release, and no drag in between.
        if (clickHere && clickHere == clickAtPress)
            Send<IPointerClickHandler>(clickHere, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        // The drop comes before the end of the drag, so the target hears of it first.
        Send<IDropHandler>(HandlerAbove<IDropHandler>(hit), [&](IDropHandler& h) { h.OnDrop(data); });
        Send<IEndDragHandler>(Live(data.pointerDrag), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
}

void EventSystem::CancelAll() {
    for (auto& [id, p] : pointers_) {
        if (!p.down) continue;
        p.eligibleForClick = false;
        // With no object hit there is neither click nor drop, but the pressed object still gets
        // its release and a dragged one its end.
        Up(p, nullptr);
    }
    if (routing_ > 0)
        clearAfterRouting_ = true;
    else
        pointers_.clear();
}

bool EventSystem::IsPointerDown(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.down;
}

bool EventSystem::IsDragging(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.dragging;
}

PF_COMPONENT(EventSystem, "EventSystem", .Field("dragThreshold", &EventSystem::dragThreshold));

}  // namespace Engine
