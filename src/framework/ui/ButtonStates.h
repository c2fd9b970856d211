#pragma once
// Named looks of a button ("Positive", "Negative", ...): each state tints the button's graphic
// with its colour. A state the template does not list keeps the current colour.
//
// Template fields: "states" (map of state name to colour), "state" (the starting state).
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Framework::Ui {

class ButtonStates final : public Engine::Component {
public:
    const std::string& State() const { return state_; }
    void SetState(const std::string& state);
    void Awake() override { SetState(state_); }

    std::map<std::string, Engine::Color> states;

private:
    friend struct ButtonStatesFields;
    std::string state_;
};

}  // namespace Pebblefen::Framework::Ui
