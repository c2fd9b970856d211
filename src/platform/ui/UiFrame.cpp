/*
 * Flattens the active canvases of the loaded scenes into one list of graphics in draw order, and
 * hit tests that list from its end. Build makes a batch of each root canvas, and Walk appends the
 * batch's elements to walked_, adding further batches for nested canvases that sort on their own.
 * The batches are then sorted and their slices copied into elements_, which keeps walking order
 * apart from drawing order. The walk also writes to the objects it visits, since fitters and
 * layout groups change transforms on the way down.
 */
#include "platform/ui/UiFrame.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"

namespace Engine {

namespace {
template <class T>
T* Active(const GameObject& o) {
    // Keeps the first enabled component, so a disabled one in front of it does not hide it.
    T* found = nullptr;
    o.ForEachComponent<T>([&](T* c) {
        if (!found && c->Enabled()) found = c;
    });
    return found;
}

// Root canvases of a subtree (not below another canvas), in hierarchy order.
void FindRootCanvases(GameObject& o, std::vector<std::pair<Canvas*, GameObject*>>& out) {
    if (o.IsDestroyed() || !o.ActiveSelf()) return;
    if (auto* c = Active<Canvas>(o)) {
        // The search stops at this canvas; Walk reaches the ones below it.
        out.push_back({c, &o});
        return;
    }
    for (auto& child : o.Children()) FindRootCanvases(*child, out);
}

void FitContent(GameObject& o, const Rect& parentRect) {
    auto* fitter = Active<ContentSizeFitter>(o);
    auto* group = fitter ? Active<LayoutGroup>(o) : nullptr;
    if (!group) return;
    auto& t = o.GetTransform();
    t.isRect = true;
    Rect current = LayoutRect(parentRect, t);
    Vec2 preferred = group->PreferredSize(o, {current.w, current.h});
    // sizeDelta is what remains after the share the anchors stretch over. A preferred width of 300
    // in a parent 400 wide with anchors at 0.25 and 0.75 gives 300 - 400 * 0.5 = 100.
    if (fitter->horizontalFit == FitMode::PreferredSize)
        t.sizeDelta.x = preferred.x - parentRect.w * (t.anchorMax.x - t.anchorMin.x);
    if (fitter->verticalFit == FitMode::PreferredSize)
        t.sizeDelta.y = preferred.y - parentRect.h * (t.anchorMax.y - t.anchorMin.y);
}
}  // namespace

void UiFrame::Build(const SceneManager& scenes, Vec2 screenSize, const SortingLayers& layers) {
    batches_.clear();
    elements_.clear();
    walked_.clear();
    roots_.clear();
    scenes.ForEachLoadedScene([&](const Scene* scene) {
        for (auto& root : scene->Roots()) FindRootCanvases(*root, roots_);
    });

    for (auto& [canvas, object] : roots_) {
        float scale = 1;
        if (auto* scaler = Active<CanvasScaler>(*object)) scale = scaler->ScaleFor(screenSize);
        canvas->SetScreen(screenSize, scale);
        State s;
        s.placement = CanvasPlacement(screenSize, canvas->ScaleFactor());
        batches_.push_back(
            {canvas, object, s, layers.IndexOf(canvas->sortingLayerName), canvas->sortingOrder, batches_.size()});
    }
    // Walking a batch may add batches (nested canvases that sort on their own).
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        // Worked on as a copy and written back, because Walk may push into batches_ and reallocate
        // it, which would leave a reference to the element dangling.
        Batch b = batches_[i];
        b.first = walked_.size();
        Walk(*b.object, b.state, b, true, layers);
        b.count = walked_.size() - b.first;
        batches_[i] = b;
    }
    // The sequence number breaks every tie, so this order is the stable one (and sorting in
    // place needs no buffer).
    std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    for (auto& b : batches_)
        elements_.insert(elements_.end(), walked_.begin() + static_cast<std::ptrdiff_t>(b.first),
                         walked_.begin() + static_cast<std::ptrdiff_t>(b.first + b.count));
    batches_.clear();
}

void UiFrame::Walk(GameObject& o, const State& parent, Batch& batch, bool isRoot, const SortingLayers& layers) {
    if (o.IsDestroyed() || !o.ActiveSelf()) return;
    Canvas* nested = isRoot ? nullptr : Active<Canvas>(o);
    if (nested && nested->overrideSorting) {
        // The new batch inherits the parent's state, so clip, alpha and raycast blocking still
        // reach it although it is sorted elsewhere. It is walked later by the loop in Build.
        batches_.push_back(
            {nested, &o, parent, layers.IndexOf(nested->sortingLayerName), nested->sortingOrder, batches_.size()});
        return;
    }
    State s = parent;
    bool rootCanvas =
        isRoot && batch.object == &o && o.GetComponent<Canvas>() && o.GetComponent<Canvas>()->IsRootCanvas();
    // A root canvas keeps the placement Build gave it. A nested canvas that starts its own batch
    // is still placed inside its parent here.
    if (!rootCanvas) {
        // Fitting comes first because the placement below is computed from the size it writes.
        FitContent(o, parent.placement.rect);
        s.placement = ChildPlacement(parent.placement, o.GetTransform());
    }
    Rect screen = s.placement.ScreenRect();
    o.ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
        if (!g->Enabled()) return;
        s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        // Once a group lets rays through, no group further down can turn blocking on again.
        s.blocks = s.blocks && g->blocksRaycasts;
    });
    Mask* mask = Active<Mask>(o);
    o.ForEachComponent<Graphic>([&](Graphic* g) {
        if (!g->Enabled()) return;
        UiElement e;
        e.object = &o;
        e.graphic = g;
        e.canvas = batch.canvas;
        e.placement = s.placement;
        e.screenRect = screen;
        e.clip = s.clip;
        e.alpha = s.alpha;
        e.raycastable = s.blocks && g->raycastTarget;
        e.visible = !(mask && !mask->showMaskGraphic);
        walked_.push_back(e);
    });
    // Narrowed after the object's own graphics were recorded, so a mask cuts its children and not
    // itself.
    if (mask || Active<RectMask2D>(o)) s.clip = s.clip ? s.clip->Intersect(screen) : screen;
    // Children must be arranged before they are walked, since their placements are computed from
    // their transforms at that moment.
    if (auto* group = Active<LayoutGroup>(o)) group->Arrange(o, {s.placement.rect.w, s.placement.rect.h});
    for (auto& child : o.Children()) Walk(*child, s, batch, false, layers);
}

// The result points into elements_, so the next Build or Clear ends its validity.
const UiElement* UiFrame::Raycast(Vec2 p) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if (it->raycastable && it->Hit(p)) return &*it;
    return nullptr;
}

}  // namespace Engine
