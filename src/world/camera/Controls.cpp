/*
 * Holds the input asset as JSON text and resolves its maps and actions into direct pointers.
 * Construction parses the text, then looks up each map before the actions inside it, and either
 * fills every pointer or throws. The per-map views in the header dereference these pointers
 * without a test, so they rely on that. Dispose resets the asset, which Enable and Disable
 * dereference, so neither may be called after it.
 */
#include "world/camera/Controls.h"

#include <stdexcept>
#include <string>

namespace Pebblefen::World {

// The map and action names are the keys the constructor looks up, so a rename here needs the same
// rename there, or construction throws. Several bindings may name one action, as Player's "Touch"
// has a path for pointer, mouse, touchscreen and pen.
const std::string_view Controls::kJson = R"({
  "name": "Controls",
  "version": 1,
  "maps": [
    {
      "name": "Player",
      "actions": [
        {"name": "Move", "type": "Value", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "Touch", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "TouchPos", "type": "Value", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true}
      ],
      "bindings": [
        {"path": "<Gamepad>/leftStick", "action": "Move"},
        {"path": "<Pointer>/press", "action": "Touch"},
        {"path": "<Mouse>/press", "action": "Touch"},
        {"path": "<Touchscreen>/press", "action": "Touch"},
        {"path": "<Pen>/Touch", "action": "Touch"},
        {"path": "<Pointer>/position", "action": "TouchPos"},
        {"path": "<Touchscreen>/position", "action": "TouchPos"},
        {"path": "<Mouse>/position", "action": "TouchPos"},
        {"path": "<Pen>/position", "action": "TouchPos"}
      ]
    },
    {
      "name": "Decorate",
      "actions": [
        {"name": "Touch", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "TouchPos", "type": "Value", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "TouchDelta", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
      ],
      "bindings": [
        {"path": "<Pointer>/press", "action": "Touch"},
        {"path": "<Mouse>/press", "action": "Touch"},
        {"path": "<Touchscreen>/press", "action": "Touch"},
        {"path": "<Pointer>/position", "action": "TouchPos"},
        {"path": "<Touchscreen>/position", "action": "TouchPos"},
        {"path": "<Mouse>/position", "action": "TouchPos"},
        {"path": "<Mouse>/delta", "action": "TouchDelta"},
        {"path": "<Pointer>/delta", "action": "TouchDelta"},
        {"path": "<Touchscreen>/delta", "action": "TouchDelta"}
      ]
    },
    {
      "name": "Cutscene",
      "actions": [
        {"name": "Touch", "type": "Button", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
      ],
      "bindings": [
        {"path": "<Touchscreen>/Press", "action": "Touch"},
        {"path": "<Pointer>/press", "action": "Touch"},
        {"path": "<Mouse>/press", "action": "Touch"}
      ]
    }
  ],
  "controlSchemes": []
})";

namespace {

// Turns a failed lookup into an exception that names the map, so a damaged asset shows up at
// construction and not as a null pointer at first use.
Engine::InputActionMap* MapOf(Engine::InputActionAsset& asset, std::string_view name) {
    auto* map = asset.FindActionMap(name);
    if (!map) throw std::runtime_error("[Controls] The input asset has no map '" + std::string(name) + "'");
    return map;
}

// The search stays within one map, so "Touch" gives a separate action for Player, Decorate and
// Cutscene; the message therefore names the map as well.
Engine::InputAction* ActionOf(Engine::InputActionMap& map, std::string_view name) {
    auto* action = map.FindAction(name);
    if (!action)
        throw std::runtime_error("[Controls] The map '" + map.Name() + "' has no action '" + std::string(name) + "'");
    return action;
}

}  // namespace

Controls::Controls() : Controls(kJson) {}

// The pointer members have no initial values, but a throw from any lookup ends the construction,
// so no finished object has one unset. A new action needs an entry in the JSON, a pointer member
// and a lookup here.
Controls::Controls(std::string_view json) : asset(Engine::InputActionAsset::FromJson(json, "Controls")) {
    m_Player = MapOf(*asset, "Player");
    m_Player_Move = ActionOf(*m_Player, "Move");
    m_Player_Touch = ActionOf(*m_Player, "Touch");
    m_Player_TouchPos = ActionOf(*m_Player, "TouchPos");
    m_Decorate = MapOf(*asset, "Decorate");
    m_Decorate_Touch = ActionOf(*m_Decorate, "Touch");
    m_Decorate_TouchPos = ActionOf(*m_Decorate, "TouchPos");
    m_Decorate_TouchDelta = ActionOf(*m_Decorate, "TouchDelta");
    m_Cutscene = MapOf(*asset, "Cutscene");
    m_Cutscene_Touch = ActionOf(*m_Cutscene, "Touch");
}

}  // namespace Pebblefen::World
