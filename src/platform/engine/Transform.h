#pragma once
// Placement of a scene object. World objects use position, rotation and scale in world units;
// UI objects also use the rectangle fields (anchors, pivot, size, anchored position), which the
// canvas lays out in screen pixels.
#include "platform/engine/Math.h"

namespace Engine {

struct Transform {
    Vec2 localPosition;
    float localRotation = 0;  // degrees, counter-clockwise
    Vec2 localScale{1, 1};

    // Rectangle placement (UI). Anchors are fractions of the parent rectangle; sizeDelta is the
    // size beyond the anchored span; anchoredPosition moves the pivot from the anchor point.
    bool isRect = false;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition;

    // Stretches to fill the parent rectangle.
    void Stretch() {
        isRect = true;
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

}  // namespace Engine
