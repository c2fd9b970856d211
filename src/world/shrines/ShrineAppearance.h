#pragma once
// A shrine's looks as its grid task drives them: slimed (the slimed picture over the dissolving
// one, no flames), lit (the same with the flames popped in one after another, 0.1 s apart, with
// an elastic pop), healed (the healed picture only). Healing pops the flames out and dissolves
// the slime into the healed picture over 2 s; with its camera shot (on by default for healing,
// off for lighting) the island's camera looks at the shrine for a second before and after and
// the player's input and the interface's rest meanwhile. The shrine saves nothing.
//
// Scene fields: ShrineCamera (an object with a virtual camera, switched on for the shot),
// Flames (its children are the flames), SlimedShrine, DissolvedSlimedShrine (a sprite),
// HealedShrine, UseCameraOnActivate, UserCameraOnHeal, OnHealedDirector (optional: a timeline the
// healing plays to its end after the dissolve, e.g. the healed gate's bounce).
#include <functional>
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "tasks/ShrineTarget.h"

namespace Engine {
class GameObject;
class TimelinePlayer;
class Tweener;
class UiSystem;
}  // namespace Engine

namespace Pebblefen::World {

class InputManager;

class ShrineAppearance : public Tasks::ShrineTarget {
public:
    static constexpr double FlameSeconds = 0.1;
    static constexpr double CameraSeconds = 1.0;
    static constexpr double DissolveSeconds = 2.0;

    Engine::Ref<Engine::GameObject> ShrineCamera;
    Engine::Ref<Engine::GameObject> Flames;
    Engine::Ref<Engine::GameObject> SlimedShrine;
    Engine::Ref<Engine::GameObject> DissolvedSlimedShrine;
    Engine::Ref<Engine::GameObject> HealedShrine;
    bool UseCameraOnActivate = false;
    bool UserCameraOnHeal = true;
    Engine::Ref<Engine::TimelinePlayer> OnHealedDirector;
    // The scene's hooks (none by default).
    std::function<void()> OnShrineActivated;
    std::function<void()> OnShrineHealed;

    void Construct(Di::Optional<InputManager> input, Di::Optional<Engine::UiSystem> ui,
                   Di::Optional<Engine::Tweener> tweener);

    Async::Task<void> ActivateShrine() override;
    void DeactivateShrine() override;
    Async::Task<void> HealShrine() override;
    void HealShrineFast() override;
    void ShrineActivated() override;

    Async::Task<void> SetFlames(bool isEnabled);
    Async::Task<void> DissolveShrine();

private:
    void Show(const Engine::Ref<Engine::GameObject>& object, bool shown);
    void FlamesOff();
    void CountFlames();
    Async::Task<void> CameraOn();
    Async::Task<void> CameraOff();

    std::shared_ptr<InputManager> input_;
    std::shared_ptr<Engine::UiSystem> ui_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::vector<Engine::Ref<Engine::GameObject>> flames_;
    std::vector<Engine::Vec2> flameScales_;  // each flame's own scale, read once
    bool flamesCounted_ = false;
    Engine::Ref<Engine::Component> disabledInput_;
};

}  // namespace Pebblefen::World
