/*
 * Animates the banner from one clock, shownFor_, which SetData resets and Update advances. It runs
 * on unscaled time, so a changed time scale neither slows nor stops it.
 */
#include "tasks/world/VictoryEffectView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Tasks {

using View = VictoryEffectView;
PF_SIGNAL_VIEW(VictoryEffectView, "VictoryEffectView",
               .Field("Title", static_cast<Engine::Ref<Engine::Text> View::*>(&View::Title))
                   .Field("Ribbon", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::Ribbon))
                   .Field("Rays", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::Rays)));

void VictoryEffectView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for empty or foreign data instead of throwing; the
    // title is then blanked.
    const auto* record = std::any_cast<Data>(&data);
    const std::string text = record ? record->Text : std::string();
    if (auto* title = Title.Get()) title->text = text;
    shownFor_ = 0;  // it grows in
    SetViewClosedOnOverlayClick(false);
}

void VictoryEffectView::Update() {
    if (!GetScene()) return;
    const double dt = GetRuntime().GetTime().unscaledDeltaTime;
    shownFor_ += dt;
    if (auto* ribbon = Ribbon.Get()) {
        // The scale is 0 at t = 0, about 1.05 at its peak near t = 0.64, and exactly 1 at t = 1,
        // where the clamp holds it.
        const float t = static_cast<float>(std::min(1.0, shownFor_ / GrowSeconds));
        // Eased out with a small overshoot.
        const float s = 1.f + 2.2f * std::pow(t - 1.f, 3.f) + 1.2f * std::pow(t - 1.f, 2.f);
        ribbon->GetTransform().localScale = {s, s};
    }
    // At 20 degrees a second a turn takes 18 seconds; fmod keeps the angle below 360.
    if (auto* rays = Rays.Get())
        rays->GetTransform().localRotation = std::fmod(static_cast<float>(shownFor_) * RaysDegreesPerSecond, 360.f);
}

}  // namespace Pebblefen::Tasks
