/*
 * Turns the arrow picture to an angle measured from its drawn rotation and carries the two end
 * markers round with it; a reference left empty is skipped.
 */
#include "tutorial/pointers/TutorialMovePointer.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Tutorial {

using Move = TutorialMovePointer;

PF_COMPONENT(TutorialMovePointer, "TutorialMovePointer",
             .Field("Text", &Move::Text)
                 .Field("Arrow", &Move::Arrow)
                 .Field("ArrowImage", &Move::ArrowImage)
                 .Field("StartPoint", &Move::StartPoint)
                 .Field("EndPoint", &Move::EndPoint));

void TutorialMovePointer::SetArrowEnabled(bool enabled) {
    if (auto* arrow = Arrow.Get()) arrow->SetActive(enabled);
}

void TutorialMovePointer::SetAngle(float degrees) {
    auto* image = ArrowImage.Get();
    if (!image) return;
    auto& t = image->GetTransform();
    // The drawn rotation is taken on the first call only, so angles replace one another instead of
    // adding up: drawn at 10, SetAngle(30) and then SetAngle(50) leave 60, not 90.
    if (!haveStart_) {
        startingRotation_ = t.localRotation;
        haveStart_ = true;
    }
    t.localRotation = startingRotation_ + degrees;
    // The arrow's ends: the middles of its bottom and top edges, turned with it (in the parent's
    // units, from the picture's place).
    const float rad = t.localRotation * 3.14159265358979f / 180.0f;
    const float half = t.sizeDelta.y * 0.5f;
    // Half the height along the turned up axis: for a height of 100, rotation 0 gives {0, 50} and
    // rotation 90 about {-50, 0}, which puts EndPoint to the left.
    const Engine::Vec2 up{-std::sin(rad) * half, std::cos(rad) * half};
    const Engine::Vec2 at = t.anchoredPosition;
    if (auto* start = StartPoint.Get()) start->GetTransform().anchoredPosition = {at.x - up.x, at.y - up.y};
    if (auto* end = EndPoint.Get()) end->GetTransform().anchoredPosition = {at.x + up.x, at.y + up.y};
}

}  // namespace Pebblefen::Tutorial
