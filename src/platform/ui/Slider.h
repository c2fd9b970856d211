#pragma once
// A value between minValue and maxValue, set by pressing or dragging along the slider. The fill
// rectangle stretches from the start to the value, the handle sits at the value. The value is
// read from the pointer's place in the handle's parent rectangle (the slide area), else the
// fill's parent, else the slider's own rectangle.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    UiEvent<float> onValueChanged;

    void SetValue(float v, bool notify = true);
    float NormalizedValue() const;
    void SetNormalizedValue(float n, bool notify = true);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEnable() override;

private:
    float Clamp(float v) const;
    void FollowPointer(const PointerEventData& e);
    void UpdateVisuals();
};

}  // namespace Engine
