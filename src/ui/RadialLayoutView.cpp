/*
 * Fills a radial layout with preset half-axes and angles when the view wakes, if UseDefaults is
 * set; otherwise the layout keeps its own values.
 */
#include "ui/RadialLayoutView.h"

#include "platform/engine/ComponentRegistry.h"
#include "ui/RadialLayout.h"

namespace Pebblefen::Ui {

// StartAngle stays as the layout has it. The defaults span 0 - 315 = -315 degrees, so four
// children stand 105 degrees apart, running clockwise.
void RadialLayoutView::ApplyDefaults(RadialLayout& layout) {
    layout.xRadius = DefaultXRadius;
    layout.yRadius = DefaultYRadius;
    layout.MinAngle = DefaultMinAngle;
    layout.MaxAngle = DefaultMaxAngle;
}

void RadialLayoutView::Awake() {
    if (auto* layout = Layout.Get(); layout && UseDefaults) ApplyDefaults(*layout);
}

PF_COMPONENT(RadialLayoutView, "RadialLayoutView",
             .Field("RadialLayout", &RadialLayoutView::Layout).Field("UseDefaults", &RadialLayoutView::UseDefaults));

}  // namespace Pebblefen::Ui
