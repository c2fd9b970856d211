/*
 * Computes row and column layouts with one piece of code by working in main (along the line) and
 * cross (across it) lengths. Arrange first measures the children, then aligns the whole line and
 * places them one after another; vertical_ decides which axis is which on the way in and again on
 * the way out to Place. The two concrete groups are registered here.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Engine {

void HorizontalOrVerticalLayoutGroup::Arrange(GameObject& self, Vec2 size) {
    auto kids = LayoutChildren(self);
    // Needed before the gaps are counted: size() - 1 wraps round on an empty list, and the share
    // divides by size().
    if (kids.empty()) return;
    Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    float innerMain = vertical_ ? inner.y : inner.x;
    float innerCross = vertical_ ? inner.x : inner.y;
    bool controlMain = vertical_ ? controlChildHeight : controlChildWidth;
    bool controlCross = vertical_ ? controlChildWidth : controlChildHeight;
    float gaps = spacing * static_cast<float>(kids.size() - 1);
    // Inner length 320 with three children and gaps of 10 leaves (320 - 20) / 3 = 100 each. Gaps
    // longer than the group give zero, not a negative size.
    float shared = std::max(0.0f, (innerMain - gaps) / static_cast<float>(kids.size()));

    std::vector<Vec2> sizes;  // (main, cross)
    float total = gaps;
    for (auto* k : kids) {
        Vec2 own = ChildSize(*k, size);
        float main = controlMain ? shared : (vertical_ ? own.y : own.x);
        float cross = controlCross ? innerCross : (vertical_ ? own.x : own.y);
        sizes.push_back({main, cross});
        total += main;
    }
    Vec2 align = AnchorFractions(childAlignment);  // x left..right, y top..bottom
    float mainAlign = vertical_ ? align.y : align.x, crossAlign = vertical_ ? align.x : align.y;
    // When the main size is controlled and the gaps fit, the total equals the inner length, so
    // nothing is left to align.
    float pos = (innerMain - total) * mainAlign;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        // Each child is aligned across the line on its own, not as part of the block.
        float cross = (innerCross - sizes[i].y) * crossAlign;
        if (vertical_)
            Place(*kids[i], padding.left + cross, padding.top + pos, sizes[i].y, sizes[i].x);
        else
            Place(*kids[i], padding.left + pos, padding.top + cross, sizes[i].x, sizes[i].y);
        pos += sizes[i].x + spacing;
    }
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(const GameObject& self, Vec2 currentSize) const {
    auto kids = LayoutChildren(self);
    float main = 0, cross = 0;
    for (auto* k : kids) {
        Vec2 own = ChildSize(*k, currentSize);
        // Uses the children's own sizes even where Arrange would control them.
        main += vertical_ ? own.y : own.x;
        cross = std::max(cross, vertical_ ? own.x : own.y);
    }
    if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
    return vertical_ ? Vec2{cross + padding.left + padding.right, main + padding.top + padding.bottom}
                     : Vec2{main + padding.left + padding.right, cross + padding.top + padding.bottom};
}

namespace {
[[maybe_unused]] const bool registered = [] {
    auto h = ComponentRegistry::Global().Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    HorizontalOrVerticalLayoutGroup::AddFields(h);
    auto v = ComponentRegistry::Global().Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    HorizontalOrVerticalLayoutGroup::AddFields(v);
    return true;
}();
}  // namespace

}  // namespace Engine
