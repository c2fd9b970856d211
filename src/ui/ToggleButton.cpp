/*
 * Turns clicks on the object's own button into status changes. A click runs ToggleStatus, which
 * hands the opposite value to SetStatus, the one place that tells listeners and updates graphics,
 * label and status.
 */
#include "ui/ToggleButton.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Ui {

void ToggleButton::Construct(Di::Optional<Core::ILocalizedTextProvider> textProvider) {
    textProvider_ = textProvider.Shared();
}

void ToggleButton::Start() {
    if (auto* button = GetComponent<Engine::Button>())
        button->onClick.AddListener([this] { ToggleStatus(); }, Lifetime());
}

// An unchanged value isn't filtered out: setting true twice tells OnToggle twice.
void ToggleButton::SetStatus(bool value) {
    OnToggle.Invoke(value);
    if (auto* on = OnGraphic.Get()) on->SetActive(value);
    if (auto* off = OffGraphic.Get()) off->SetActive(!value);
    if (auto* label = Label.Get()) {
        const char* key = value ? "BUTTON_ON" : "BUTTON_OFF";
        // Without a text provider the label shows the key itself, as in $BUTTON_ON$.
        label->text = textProvider_ ? textProvider_->GetLocalString(key) : std::string("$") + key + "$";
    }
    status = value;
}

PF_INJECTABLE_COMPONENT(ToggleButton, "ToggleButton",
                        .Field("Label", &ToggleButton::Label)
                            .Field("OnGraphic", &ToggleButton::OnGraphic)
                            .Field("OffGraphic", &ToggleButton::OffGraphic)
                            .Field("status", &ToggleButton::status));

}  // namespace Pebblefen::Ui
