/*
 * Copies the active flag, transform, group alpha and graphic colour of a UI tree into a flat list,
 * and writes that list back on demand. Capture rebuilds entries_ from scratch and Restore only
 * reads it, so one capture serves many restores. Restoring before any capture walks an empty list
 * and changes nothing. Elements added to the tree after the capture have no entry and stay
 * untouched.
 */
#include "ui/UiStateSnapshot.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Pebblefen::Ui {

void UiStateSnapshot::Capture(Engine::GameObject& root) {
    entries_.clear();
    root.Visit(
        [this, &root](const Engine::GameObject& element) {
            // The tree is the caller's to change; the walk only hands it out read-only.
            auto& object = const_cast<Engine::GameObject&>(element);
            const Engine::Transform& t = object.GetTransform();
            Entry e;
            e.Transform = object.SelfRef();
            e.IsRoot = &element == &root;
            e.Active = object.ActiveSelf();
            e.LocalPosition = t.localPosition;
            e.LocalRotation = t.localRotation;
            e.LocalScale = t.localScale;
            e.HasRect = t.isRect;
            if (t.isRect) {
                e.AnchoredPosition = t.anchoredPosition;
                e.SizeDelta = t.sizeDelta;
                e.AnchorMin = t.anchorMin;
                e.AnchorMax = t.anchorMax;
                e.Pivot = t.pivot;
            }
            // Without a group the reference stays empty, which is how Restore knows to leave alpha
            // alone; the graphic below works the same way.
            if (auto group = object.GetComponentShared<Engine::CanvasGroup>()) {
                e.CanvasGroup = group;
                e.Alpha = group->alpha;
            }
            if (auto graphic = object.GetComponentShared<Engine::Graphic>()) {
                e.Graphic = graphic;
                e.Color = graphic->color;
            }
            entries_.push_back(std::move(e));
            return true;
        },
        /*includeInactive=*/true);
    captured_ = true;
}

void UiStateSnapshot::Restore() const {
    for (const Entry& e : entries_) {
        Engine::GameObject* object = e.Transform.Get();
        if (!object) continue;
        // The recorded flag is the element's own, so a child under an inactive parent still gets
        // its own setting back.
        if (!e.IsRoot) object->SetActive(e.Active);
        Engine::Transform& t = object->GetTransform();
        t.localPosition = e.LocalPosition;
        t.localRotation = e.LocalRotation;
        t.localScale = e.LocalScale;
        // Skipping other elements keeps their zero placeholders from being written as a layout.
        if (e.HasRect) {
            t.anchorMin = e.AnchorMin;
            t.anchorMax = e.AnchorMax;
            t.pivot = e.Pivot;
            t.anchoredPosition = e.AnchoredPosition;
            t.sizeDelta = e.SizeDelta;
        }
        if (auto* group = e.CanvasGroup.Get()) group->alpha = e.Alpha;
        if (auto* graphic = e.Graphic.Get()) graphic->color = e.Color;
    }
}

}  // namespace Pebblefen::Ui
