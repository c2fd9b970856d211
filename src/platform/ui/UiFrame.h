#pragma once
// The canvas pass: lays out every canvas of the loaded scenes on the screen and lists their
// graphics in draw order, which is also the order hit testing reads backwards.
//
// For each root canvas: its scaler sets the scale; then, parents before children, content size
// fitters resize, layout groups place children, rectangles are computed, canvas groups multiply
// alpha, and masks narrow the clip. Inactive objects and their children are skipped.
//
// Draw order: canvases by sorting layer, then sorting order, then the order they were found
// (scenes in load order, hierarchy order); inside a canvas, hierarchy order, so later siblings
// draw on top. A nested canvas that overrides sorting is a canvas of its own in that order.
#include <vector>

#include "platform/engine/SceneManager.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/UiElement.h"

namespace Engine {

class UiFrame {
public:
    void Build(const SceneManager& scenes, Vec2 screenSize, const SortingLayers& layers);
    const std::vector<UiElement>& Elements() const { return elements_; }
    // The top-most raycast target under a screen point, or null.
    const UiElement* Raycast(Vec2 screen) const;
    void Clear() { elements_.clear(); }

private:
    struct State {
        RectPlacement placement;  // the parent's (or, for a batch root, its own)
        std::optional<Rect> clip;
        float alpha = 1;
        bool blocks = true;
    };
    struct Batch {
        Canvas* canvas;
        GameObject* object;
        State state;
        int layer;
        int order;
        std::size_t seq;
        // Its elements in walked_, in the order they were found (a batch is walked whole before
        // the next, so they lie together).
        std::size_t first = 0, count = 0;
    };
    void Walk(GameObject& object, const State& parent, Batch& batch, bool isRoot, const SortingLayers& layers);

    // Kept from frame to frame so that laying out a frame reuses their room.
    std::vector<Batch> batches_;
    std::vector<UiElement> elements_;
    std::vector<UiElement> walked_;
    std::vector<std::pair<Canvas*, GameObject*>> roots_;
};

}  // namespace Engine
