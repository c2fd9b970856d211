#pragma once
// A viewport over larger content, scrolled by dragging (or the mouse wheel). With Clamped
// movement the content never leaves a gap: content taller than the viewport stops at its top
// and bottom edges, content shorter than it stays at the top (at the left, horizontally).
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

enum class ScrollMovement { Unrestricted, Clamped };

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;  // default: this object
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    float scrollSensitivity = 40;  // canvas units per wheel notch
    UiEvent<Vec2> onValueChanged;  // the normalized position

    // 0 left .. 1 right, 0 bottom .. 1 top (1 = scrolled to the top).
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    // Moves the content by a screen offset, then clamps.
    void ScrollBy(Vec2 screenDelta);
    bool IsDragging() const { return dragging_; }
    // Screen pixels per second the content moved by the frame's drag; zero at rest (the
    // content has no inertia: a frame without drag movement, or the drag's end, stops it).
    Vec2 Velocity() const { return velocity_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    // Content that shrank or grew is brought back in bounds.
    void LateUpdate() override;

private:
    GameObject* Viewport() const;
    // Moves the content by a screen offset along the enabled axes; returns whether it moved.
    bool MoveContent(Vec2 screenDelta);
    Vec2 ClampOffset() const;  // the screen offset that brings the content in bounds
    bool dragging_ = false;
    Vec2 velocity_;
    std::uint64_t draggedFrame_ = 0;
};

}  // namespace Engine
