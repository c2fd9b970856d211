#pragma once
// Children in a row or a column, `spacing` apart. Controlling the child size along the row
// (column) shares the free length evenly; across it, each child fills the group. Uncontrolled
// children keep their own sizes and the block is placed by childAlignment.
#include "platform/ui/LayoutGroup.h"

namespace Engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildWidth = false;
    bool controlChildHeight = false;

    void Arrange(GameObject& self, Vec2 size) override;
    Vec2 PreferredSize(const GameObject& self, Vec2 currentSize) const override;

    template <class T>
    static void AddFields(ComponentRegistry::Builder<T>& b) {
        LayoutGroup::AddFields(b);
        b.Field("spacing", static_cast<float T::*>(&HorizontalOrVerticalLayoutGroup::spacing));
        b.Field("controlChildWidth", static_cast<bool T::*>(&HorizontalOrVerticalLayoutGroup::controlChildWidth));
        b.Field("controlChildHeight", static_cast<bool T::*>(&HorizontalOrVerticalLayoutGroup::controlChildHeight));
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

}  // namespace Engine
