/*
 * Tints a button's graphic by state name. The template readers fill the colour map and the
 * starting state, and Awake then applies that state through SetState.
 */
#include "framework/ui/ButtonStates.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

namespace Pebblefen::Framework::Ui {

void ButtonStates::SetState(const std::string& state) {
    // The name is stored before the lookup, so State() reports even a state that has no colour.
    state_ = state;
    auto it = states.find(state);
    if (it == states.end()) return;
    if (auto* graphic = GetComponent<Engine::Graphic>()) graphic->color = it->second;
}

struct ButtonStatesFields {
    static void ReadStates(ButtonStates& b, const Engine::Value& v, Engine::BuildContext& ctx) {
        if (!v.IsMap()) v.Fail("states", "expected a map of state name to colour");
        for (auto& [name, colour] : v.Entries())
            Engine::FieldReader<Engine::Color>::Read(colour, ctx, "states", b.states[name]);
    }
    static void ReadState(ButtonStates& b, const Engine::Value& v, Engine::BuildContext&) {
        // Only stores the name; the tint waits for Awake, so "state" may be read before "states".
        b.state_ = v.Text("state");
    }
};

PF_COMPONENT(ButtonStates, "ButtonStates",
             .Custom("states", &ButtonStatesFields::ReadStates).Custom("state", &ButtonStatesFields::ReadState));

}  // namespace Pebblefen::Framework::Ui
