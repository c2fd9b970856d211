#pragma once
// Base of the components that place their children: the canvas pass calls Arrange on every
// active group, parents before children, before input routing and drawing. Children that are
// inactive, or carry a LayoutElement with ignoreLayout, are left alone.
//
// Arranged children are anchored at the group's top-left corner; their anchored position and
// size are set from the layout, keeping their pivots.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const RectOffset&) const = default;
};

template <>
struct FieldReader<RectOffset> {
    // [left, right, top, bottom], [all], or {left, right, top, bottom}.
    static void Read(const Value& v, BuildContext&, std::string_view f, RectOffset& out);
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children inside a rectangle of `size` (the group's own, in its units).
    virtual void Arrange(GameObject& self, Vec2 size) = 0;
    // The size the children need with the padding (for a ContentSizeFitter).
    virtual Vec2 PreferredSize(const GameObject& self, Vec2 currentSize) const = 0;

    static std::vector<GameObject*> LayoutChildren(const GameObject& self);
    // The child's current size inside a parent rectangle of `parentSize`.
    static Vec2 ChildSize(const GameObject& child, Vec2 parentSize);
    // x, y from the group's top-left corner (y down), in group units.
    static void Place(GameObject& child, float x, float y, float w, float h);

    template <class T>
    static void AddFields(ComponentRegistry::Builder<T>& b) {
        b.Field("padding", static_cast<RectOffset T::*>(&LayoutGroup::padding));
        b.Custom("childAlignment",
                 [](T& g, const Value& v, BuildContext&) { g.childAlignment = ReadTextAnchor(v, "childAlignment"); });
    }
};

// Per-child settings for a layout group.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
};

}  // namespace Engine
