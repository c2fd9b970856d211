#pragma once
// The game's input maps, built from the input asset "Controls" embedded below as JSON: Player
// (Move from the gamepad's left stick, where the on-screen stick writes; Touch; TouchPos),
// Decorate (Touch, TouchPos, TouchDelta) and Cutscene (Touch). Each map and action is looked up
// by name when the wrapper is built; a missing one is an error then.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/InputActions.h"

namespace Pebblefen::World {

class Controls {
public:
    static const std::string_view kJson;

    // One map as its users see it: its actions, and switching it alone.
    struct PlayerActions {
        Controls* m_Wrapper;
        Engine::InputAction& Touch() const { return *m_Wrapper->m_Player_Touch; }
        Engine::InputAction& TouchPos() const { return *m_Wrapper->m_Player_TouchPos; }
        Engine::InputAction& Move() const { return *m_Wrapper->m_Player_Move; }
        Engine::InputActionMap& Get() const { return *m_Wrapper->m_Player; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().Enabled(); }
    };
    struct DecorateActions {
        Controls* m_Wrapper;
        Engine::InputAction& Touch() const { return *m_Wrapper->m_Decorate_Touch; }
        Engine::InputAction& TouchPos() const { return *m_Wrapper->m_Decorate_TouchPos; }
        Engine::InputAction& TouchDelta() const { return *m_Wrapper->m_Decorate_TouchDelta; }
        Engine::InputActionMap& Get() const { return *m_Wrapper->m_Decorate; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
    };
    struct CutsceneActions {
        Controls* m_Wrapper;
        Engine::InputAction& Touch() const { return *m_Wrapper->m_Cutscene_Touch; }
        Engine::InputActionMap& Get() const { return *m_Wrapper->m_Cutscene; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
    };

    Controls();
    // From another asset text (tests of a damaged asset).
    explicit Controls(std::string_view json);
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    void Enable() { asset->Enable(); }
    void Disable() { asset->Disable(); }
    void Dispose() { asset.reset(); }
    const std::vector<std::string>& controlSchemes() const { return asset->ControlSchemes(); }

    PlayerActions Player() { return {this}; }
    DecorateActions Decorate() { return {this}; }
    CutsceneActions Cutscene() { return {this}; }

    std::unique_ptr<Engine::InputActionAsset> asset;

private:
    Engine::InputActionMap *m_Player, *m_Decorate, *m_Cutscene;
    Engine::InputAction *m_Player_Move, *m_Player_Touch, *m_Player_TouchPos;
    Engine::InputAction *m_Decorate_Touch, *m_Decorate_TouchPos, *m_Decorate_TouchDelta;
    Engine::InputAction* m_Cutscene_Touch;
};

}  // namespace Pebblefen::World
