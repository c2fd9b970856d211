/*
 * Draws a progress bar from its public fields: the setters store a value, and Refresh writes all
 * fields into the transform and the child objects. Code that changes a field directly must call
 * Refresh itself.
 */
#include "framework/ui/ProgressBar.h"

#include <algorithm>

#include "framework/ui/ViewChildren.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Framework::Ui {

void ProgressBar::SetFillAmount(float amount) {
    FillAmount = amount;
    Refresh();
}

void ProgressBar::SetLabel(const std::string& text) {
    ProgressLabelText = text;
    Refresh();
}

void ProgressBar::Refresh() {
    auto* owner = Owner();
    if (!owner) return;
    auto& t = owner->GetTransform();
    t.isRect = true;
    t.sizeDelta = {ProgressBarWidth, ProgressBarHeight};
    RequireChildComponent<Engine::Image>(*this, "Background").color = ProgressBackgroundColor;
    auto& fill = RequireChildComponent<Engine::Image>(*this, "Background/Fill");
    fill.color = ProgressForegroundColor;
    // The image must be of the Filled type for fillAmount to set how much of it is drawn.
    fill.imageType = Engine::ImageType::Filled;
    // Only the drawn value is limited: an amount of 1.4 fills the bar fully, while FillAmount
    // stays 1.4.
    fill.fillAmount = std::clamp(FillAmount, 0.0f, 1.0f);
    if (auto* label = owner->Find("Label"))
        if (auto* text = label->GetComponent<Engine::Text>()) text->text = ProgressLabelText;
}

namespace {
// Both bar types share the fields of ProgressBar; AddFields casts the member pointers to the type
// being registered.
template <class T>
bool RegisterBar(const char* name) {
    auto b = Engine::ComponentRegistry::Global().Register<T>(name);
    ProgressBar::AddFields(b);
    return b.Done();
}
// These constants exist for their initializers, which register the types during static
// initialization.
[[maybe_unused]] const bool barRegistered = RegisterBar<ProgressBar>("ProgressBar");
[[maybe_unused]] const bool newBarRegistered = RegisterBar<ProgressBarNew>("ProgressBarNew");
}  // namespace

}  // namespace Pebblefen::Framework::Ui
