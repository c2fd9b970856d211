#pragma once
// Pointer and touch events, and the handler interfaces components implement to receive them.
// The event system sends each event to the nearest object, from the one hit upwards, that has
// an active component handling it; every such component on that object receives it.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {

struct PointerEventData {
    int pointerId = 0;   // 0 the mouse; touches count from 1
    Vec2 position;       // screen pixels
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // movement since the last event of this pointer
    Vec2 scrollDelta;    // wheel notches (scroll events)
    bool dragging = false;
    Ref<GameObject> hit;           // the raycast target under the pointer now
    Ref<GameObject> pointerPress;  // the object that received the press
    Ref<GameObject> pointerDrag;   // the object that receives the drag
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// The object under the pointer where a drag ends.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace Engine
