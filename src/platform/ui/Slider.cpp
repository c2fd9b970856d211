/*
 * Turns pointer positions into a value in the slider's range and shows that value by rewriting the
 * anchors of the fill and the handle. A press or drag becomes a fraction from 0 to 1 along the
 * slide area, then a value, and ends in SetValue, which clamps, stores, redraws and notifies. The
 * visuals work back from the stored value to the fraction, so code and pointer changes look the
 * same.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/RectLayout.h"

namespace Engine {

// std::clamp requires its low bound first, so limits given in reverse are ordered here. With whole
// numbers over 0 to 10, 3.6 becomes 4.
float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v, bool notify) {
    v = Clamp(v);
    // Compared after clamping, so a drag past the end or within one whole-number step raises no
    // further event.
    bool changed = v != value;
    value = v;
    UpdateVisuals();
    // Listeners run last and so find the new value stored and the visuals already moved.
    if (changed && notify) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero. Reversed ones work, as both differences change sign: 7.5
    // between 10 and 0 gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n, bool notify) { SetValue(minValue + (maxValue - minValue) * n, notify); }

// The value field is public and also filled from scene data, both past SetValue, so it is clamped
// here, without an event.
void Slider::OnEnable() {
    Selectable::OnEnable();
    value = Clamp(value);
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e);
}

void Slider::FollowPointer(const PointerEventData& e) {
    GameObject* area = nullptr;
    if (auto* h = handleRect.Get()) area = h->Parent();
    if (!area)
        if (auto* f = fillRect.Get()) area = f->Parent();
    if (!area) area = Owner();
    if (!area) return;
    auto placement = PlacementOf(*area);
    if (!placement) return;
    const Rect& r = placement->rect;
    Vec2 local = placement->ToLocal(e.position);
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    float length = vertical ? r.h : r.w;
    if (length <= 0) return;
    // A pointer at x 150 in an area that starts at 100 and is 200 wide gives 0.25, or 0.75 from
    // right to left.
    float n = vertical ? (local.y - r.y) / length : (local.x - r.x) / length;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
    SetNormalizedValue(std::clamp(n, 0.0f, 1.0f));
}

// Moves only anchors along the slider's axis. At a fraction of 0.3 the fill spans 0 to 0.3 and
// both handle anchors sit at 0.3; reversed, the fill spans 0.7 to 1 and the handle sits at 0.7.
void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto set = [](Vec2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
    if (auto* f = fillRect.Get()) {
        auto& t = f->GetTransform();
        t.isRect = true;
        t.anchorMin = {0, 0};
        t.anchorMax = {1, 1};
        if (reversed)
            set(t.anchorMin, axis, 1 - n);
        else
            set(t.anchorMax, axis, n);
    }
    if (auto* h = handleRect.Get()) {
        auto& t = h->GetTransform();
        t.isRect = true;
        float at = reversed ? 1 - n : n;
        t.anchorMin = {0, 0};
        t.anchorMax = {1, 1};
        set(t.anchorMin, axis, at);
        set(t.anchorMax, axis, at);
    }
}

namespace {
[[maybe_unused]] const bool registered = [] {
    auto b = ComponentRegistry::Global().Register<Slider>("Slider");
    Selectable::AddFields(b);
    b.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Custom("direction",
                [](Slider& s, const Value& v, BuildContext&) {
                    s.direction = ReadEnum<SliderDirection>(v, "direction",
                                                            {{"LeftToRight", SliderDirection::LeftToRight},
                                                             {"RightToLeft", SliderDirection::RightToLeft},
                                                             {"BottomToTop", SliderDirection::BottomToTop},
                                                             {"TopToBottom", SliderDirection::TopToBottom}});
                })
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
    return true;
}();
}  // namespace

}  // namespace Engine
