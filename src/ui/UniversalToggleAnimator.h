#pragma once
// Sets the trigger onTriggerName when the toggle turns on, offTriggerName when it turns off.
// Template fields: "onTriggerName" ("Save"), "offTriggerName" ("UnSave").
// Without an animator it does nothing; the toggle (and animator) are its own object's unless
// the template names them.
#include <cstdint>
#include <string>
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Animator;
class Toggle;
}  // namespace Engine

namespace Pebblefen::Ui {

class UniversalToggleAnimator final : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    std::string onTriggerName = "Save";
    std::string offTriggerName = "UnSave";
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Toggle> toggle;

private:
    void Changed(bool isOn);
    std::uint64_t listener_ = 0;
};

}  // namespace Pebblefen::Ui
