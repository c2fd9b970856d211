/*
 * Turns drags, wheel steps and normalized positions into screen offsets for the content. They all
 * go through ScrollBy, which applies the offset, adds the correction from ClampOffset and raises
 * onValueChanged once. LateUpdate uses the same path to bring content back after a size change,
 * but leaves it alone during a drag.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/RectLayout.h"

namespace Engine {

GameObject* ScrollRect::Viewport() const {
    if (auto* v = viewport.Get()) return v;
    return Owner();
}

bool ScrollRect::MoveContent(Vec2 screenDelta) {
    auto* c = content.Get();
    if (!c || !c->Parent()) return false;
    if (!horizontal) screenDelta.x = 0;
    if (!vertical) screenDelta.y = 0;
    if (screenDelta.x == 0 && screenDelta.y == 0) return false;
    auto parent = PlacementOf(*c->Parent());
    if (!parent) return false;
    auto& t = c->GetTransform();
    t.isRect = true;
    // The anchored position is in the parent's units, so the screen offset is converted first;
    // this is why content without a parent cannot be moved.
    t.anchoredPosition += parent->toScreen.InverseDelta(screenDelta);
    return true;
}

Vec2 ScrollRect::ClampOffset() const {
    auto* c = content.Get();
    auto* vp = Viewport();
    if (!c || !vp || movementType != ScrollMovement::Clamped) return {};
    auto cr = ScreenRectOf(*c), vr = ScreenRectOf(*vp);
    if (!cr || !vr) return {};
    auto axis = [](float cPos, float cLen, float vPos, float vLen) {
        // With the viewport at 100, 200 long, and content 500 long, the content's start may lie
        // from -200 to 100: at 150 the result is -50, at -250 it is +50.
        float target = cLen <= vLen ? vPos : std::clamp(cPos, vPos + vLen - cLen, vPos);
        return target - cPos;
    };
    return {axis(cr->x, cr->w, vr->x, vr->w), axis(cr->y, cr->h, vr->y, vr->h)};
}

void ScrollRect::ScrollBy(Vec2 screenDelta) {
    bool moved = MoveContent(screenDelta);
    // The call stands before `|| moved` so that the clamp runs even when the first move succeeded.
    moved = MoveContent(ClampOffset()) || moved;
    if (moved) onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() const {
    auto* c = content.Get();
    auto* vp = Viewport();
    if (!c || !vp) return {0, 1};
    auto cr = ScreenRectOf(*c), vr = ScreenRectOf(*vp);
    if (!cr || !vr) return {0, 1};
    // An axis on which the content fits keeps these values: left and top.
    Vec2 n{0, 1};
    if (cr->w > vr->w) n.x = std::clamp((vr->x - cr->x) / (cr->w - vr->w), 0.0f, 1.0f);
    // Viewport at 0, 100 high, content at -50, 300 high: 1 - 50 / 200 = 0.75.
    if (cr->h > vr->h) n.y = std::clamp(1 - (vr->y - cr->y) / (cr->h - vr->h), 0.0f, 1.0f);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    auto* c = content.Get();
    auto* vp = Viewport();
    if (!c || !vp) return;
    auto cr = ScreenRectOf(*c), vr = ScreenRectOf(*vp);
    if (!cr || !vr) return;
    Vec2 target{cr->x, cr->y};
    if (cr->w > vr->w) target.x = vr->x - std::clamp(n.x, 0.0f, 1.0f) * (cr->w - vr->w);
    // The inverse of NormalizedPosition: with the same sizes, 0.75 gives 0 - 0.25 * 200 = -50.
    if (cr->h > vr->h) target.y = vr->y - (1 - std::clamp(n.y, 0.0f, 1.0f)) * (cr->h - vr->h);
    ScrollBy({target.x - cr->x, target.y - cr->y});
}

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = true; }

void ScrollRect::OnDrag(PointerEventData& e) {
    ScrollBy(e.delta);
    const auto& time = GetRuntime().GetTime();
    // The floor keeps a frame of zero length from dividing by zero.
    const double dt = time.unscaledDeltaTime > 1e-4 ? time.unscaledDeltaTime : 1e-4;
    velocity_ = e.delta * static_cast<float>(1 / dt);
    draggedFrame_ = time.frameCount;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::OnScroll(PointerEventData& e) {
    auto* vp = Viewport();
    auto placement = vp ? PlacementOf(*vp) : std::nullopt;
    // Canvas units become screen pixels: a sensitivity of 40 at a scale of 2 moves 80 pixels per
    // notch.
    float pixels = scrollSensitivity * (placement ? std::abs(placement->toScreen.sy) : 1);
    // Wheel up (positive y) shows what is above: the content moves down the screen.
    Vec2 d{-e.scrollDelta.x * pixels, e.scrollDelta.y * pixels};
    // A plain wheel also drives a rect that scrolls only sideways, unless the wheel reports
    // sideways movement itself.
    if (!vertical && horizontal && d.x == 0) d.x = -e.scrollDelta.y * pixels;
    ScrollBy(d);
}

void ScrollRect::LateUpdate() {
    // A frame without OnDrag clears the velocity, even while the pointer is still held.
    if (draggedFrame_ != GetRuntime().GetTime().frameCount) velocity_ = {};
    if (dragging_) return;
    Vec2 off = ClampOffset();
    // The empty offset moves nothing itself, so only the clamp acts; the tolerance keeps rounding
    // remainders from raising the event every frame.
    if (std::abs(off.x) > 0.01f || std::abs(off.y) > 0.01f) ScrollBy({});
}

PF_COMPONENT(ScrollRect, "ScrollRect",
             .Field("content", &ScrollRect::content)
                 .Field("viewport", &ScrollRect::viewport)
                 .Field("horizontal", &ScrollRect::horizontal)
                 .Field("vertical", &ScrollRect::vertical)
                 .Custom("movementType",
                         [](ScrollRect& s, const Value& v, BuildContext&) {
                             // Elastic springs back over time; here it stops at the edge like Clamped.
                             s.movementType = ReadEnum<ScrollMovement>(v, "movementType",
                                                                       {{"Unrestricted", ScrollMovement::Unrestricted},
                                                                        {"Clamped", ScrollMovement::Clamped},
                                                                        {"Elastic", ScrollMovement::Clamped}});
                         })
                 .Field("scrollSensitivity", &ScrollRect::scrollSensitivity));

}  // namespace Engine
