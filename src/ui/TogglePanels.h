#pragma once
// panelA shows while the toggle is on, panelB while it is off; OnTogglePanel tells the state.
// Template fields: "toggle", "panelA", "panelB".
#include <cstdint>
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiEvent.h"

namespace Engine {
class Toggle;
}

namespace Pebblefen::Ui {

class TogglePanels final : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void OnToggle(bool isOn);
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::GameObject> panelA, panelB;
    Engine::UiEvent<bool> OnTogglePanel;

private:
    std::uint64_t listener_ = 0;
};

}  // namespace Pebblefen::Ui
