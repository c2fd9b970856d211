#pragma once
// The declarative view that carries a radial layout (RadialLayout.h): the island travel view's
// row of islands on an arc. A view added fresh takes the layout defaults of the island row
// (half-axes 322 and 450, MinAngle 315, MaxAngle 0); a template that sets its own leaves them.
// Template fields: "RadialLayout" (the layout group), "UseDefaults" (apply the defaults at
// Awake; the editor's fresh view).
#include "framework/ui/DeclarativeView.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Ui {

class RadialLayout;

class RadialLayoutView final : public Framework::Ui::DeclarativeView {
public:
    static constexpr float DefaultXRadius = 322, DefaultYRadius = 450, DefaultMinAngle = 315, DefaultMaxAngle = 0;

    void Awake() override;
    // The editor's defaults on the layout.
    static void ApplyDefaults(RadialLayout& layout);

    Engine::Ref<RadialLayout> Layout;
    bool UseDefaults = false;
};

}  // namespace Pebblefen::Ui
