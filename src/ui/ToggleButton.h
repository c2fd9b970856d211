#pragma once
// An on/off button: each click flips its status. Setting the status first tells OnToggle the
// new value (a handler reading Status still sees the old one), then shows the on or off
// graphic and the localised label "BUTTON_ON" or "BUTTON_OFF".
//
// Template fields: "Label" (path of a Text), "OnGraphic", "OffGraphic" (paths), "status".
#include <memory>

#include "core/ILocalizedTextProvider.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiEvent.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Pebblefen::Ui {

class ToggleButton final : public Engine::Component {
public:
    void Construct(Di::Optional<Core::ILocalizedTextProvider> textProvider);
    void Start() override;

    bool Status() const { return status; }
    void SetStatus(bool value);
    void ToggleStatus() { SetStatus(!status); }

    Engine::UiEvent<bool> OnToggle;

    Engine::Ref<Engine::Text> Label;
    Engine::Ref<Engine::GameObject> OnGraphic;
    Engine::Ref<Engine::GameObject> OffGraphic;
    bool status = false;

private:
    std::shared_ptr<Core::ILocalizedTextProvider> textProvider_;
};

}  // namespace Pebblefen::Ui
