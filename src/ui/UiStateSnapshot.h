#pragma once
// Records the layout, visibility and colours of a UI tree and puts them back, so a view that is
// opened again starts from the state it was authored in:
//
//   snapshot.Capture(*rewardView);   // once, when the view is made
//   ...
//   snapshot.Restore();              // every time it is switched off
//
// Restore keeps what was captured, so it can be repeated; elements destroyed since the capture
// are skipped.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Graphic;
}  // namespace Engine

namespace Pebblefen::Ui {

class UiStateSnapshot {
public:
    struct Entry {
        Engine::Ref<Engine::GameObject> Transform;
        bool IsRoot = false;
        bool Active = false;  // the element's own flag
        Engine::Vec2 LocalPosition;
        float LocalRotation = 0;  // degrees
        Engine::Vec2 LocalScale;
        // The next five are valid when the element is a rectangle element (zeros otherwise).
        bool HasRect = false;
        Engine::Vec2 AnchoredPosition, SizeDelta, AnchorMin, AnchorMax, Pivot;
        Engine::Ref<Engine::CanvasGroup> CanvasGroup;  // none when the element has no group
        float Alpha = 0;
        Engine::Ref<Engine::Graphic> Graphic;  // none when the element has no graphic
        Engine::Color Color{0, 0, 0, 0};
    };

    // Records `root` and every element below it, inactive ones included: the root first, then
    // the others depth-first. What was recorded before is dropped.
    void Capture(Engine::GameObject& root);
    // Puts every recorded element that still exists back as recorded; the root's own active
    // flag is left as it is.
    void Restore() const;

    bool IsCaptured() const { return captured_; }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    bool captured_ = false;
};

}  // namespace Pebblefen::Ui
