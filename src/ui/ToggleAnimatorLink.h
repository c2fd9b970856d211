#pragma once
// The animator's bools "IsOn" (the toggle's state) and "IsLocked" (a locked toggle can't be
// switched).
// Without an animator it does nothing; the toggle (and animator) are its own object's unless
// the template names them.
#include <cstdint>
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Animator;
class Toggle;
}  // namespace Engine

namespace Pebblefen::Ui {

class ToggleAnimatorLink final : public Engine::Component {
public:
    static constexpr const char* IsOnParam = "IsOn";
    static constexpr const char* IsLockedParam = "IsLocked";
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnToggleValueChanged(bool isOn);
    void SetLocked(bool isLocked);
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Animator> animator;

private:
    std::uint64_t listener_ = 0;
};

}  // namespace Pebblefen::Ui
