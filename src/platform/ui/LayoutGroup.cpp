/*
 * Holds what layout groups share: reading padding, choosing the children to arrange, measuring
 * them and placing them by their top-left corner.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/RectLayout.h"

namespace Engine {

// Four numbers are left, right, top, bottom; a single one, bare or in a list, fills all four
// sides. Lists of other lengths fail.
void FieldReader<RectOffset>::Read(const Value& v, BuildContext&, std::string_view f, RectOffset& out) {
    if (v.IsList() && v.Items().size() == 4) {
        auto& i = v.Items();
        out = {i[0].AsFloat(f), i[1].AsFloat(f), i[2].AsFloat(f), i[3].AsFloat(f)};
    } else if (v.IsList() && v.Items().size() == 1) {
        float a = v.Items()[0].AsFloat(f);
        out = {a, a, a, a};
    } else if (v.IsScalar()) {
        float a = v.AsFloat(f);
        out = {a, a, a, a};
    } else if (v.IsMap()) {
        out = {float(v.GetDouble("left")), float(v.GetDouble("right")), float(v.GetDouble("top")),
               float(v.GetDouble("bottom"))};
    } else {
        v.Fail(f, "expected [left, right, top, bottom]");
    }
}

// Keeps child order. An ignoreLayout flag counts only while its LayoutElement is enabled.
std::vector<GameObject*> LayoutGroup::LayoutChildren(const GameObject& self) {
    std::vector<GameObject*> out;
    for (auto& c : self.Children()) {
        if (c->IsDestroyed() || !c->ActiveSelf()) continue;
        if (auto* e = c->GetComponent<LayoutElement>(); e && e->Enabled() && e->ignoreLayout) continue;
        out.push_back(c.get());
    }
    return out;
}

Vec2 LayoutGroup::ChildSize(const GameObject& child, Vec2 parentSize) {
    Rect r = LayoutRect({0, 0, parentSize.x, parentSize.y}, child.GetTransform());
    return {r.w, r.h};
}

void LayoutGroup::Place(GameObject& child, float x, float y, float w, float h) {
    auto& t = child.GetTransform();
    t.isRect = true;
    t.anchorMin = {0, 1};
    t.anchorMax = {0, 1};
    t.sizeDelta = {w, h};
    // Here x and y run right and down from the parent's top left, while anchored y runs up. A 100
    // by 40 child at (10, 20) with a centered pivot gets (60, -40).
    t.anchoredPosition = {x + w * t.pivot.x, -(y + h * (1 - t.pivot.y))};
}

PF_COMPONENT(LayoutElement, "LayoutElement", .Field("ignoreLayout", &LayoutElement::ignoreLayout));

}  // namespace Engine
