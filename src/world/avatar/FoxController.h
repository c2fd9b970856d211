#pragma once
// The fox the player walks about the island: with the on-screen stick (Stick: the Player map's
// Move action, where the stick writes), or towards the finger (TouchWalk: full speed a quarter
// of the screen away or more, slower closer in). It walks only on the island's walkable cells,
// faces its way, counts the distance walked into the player record (and two steps for the
// achievements each whole unit), and moves somewhere else by a faded teleport (ForceMove). Told
// to (NavigateTo), it walks a path over the cells to a destination by itself until a stick or a
// finger takes over. Its animated body (FoxAnimation) hears how fast and which way it moves.
#include <memory>
#include <string>
#include <vector>

#include "data/BuffableFloat.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/InputActions.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
class NavigationGrid;
struct NavigationPath;
class Rigidbody2D;
class SpriteRenderer;
class Tweener;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Data {
class PlayerState;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class FoxAnimation;
class IAvatarSettings;
class InputManager;
class IslandControls;

enum class MovementType { Stick = 0, TouchWalk = 1 };

class FoxController : public Engine::Component {
public:
    // Each whole unit walked: the achievements count {"StepsTaken", Amount}.
    struct StepsTakenSignal {
        long long Amount = 2;
    };
    static constexpr float kFadeSeconds = 0.5f;
    // A navigated walk is at a corner once this close to it.
    static constexpr float kCornerReached = 0.05f;

    // Scene values: the base speed in units per second (buffed by MovementSpeed buffs), the
    // body's sprite (faded by ForceMove) and its animation.
    float Speed = 3;
    Engine::Ref<Engine::SpriteRenderer> Body;
    Engine::Ref<FoxAnimation> controller;
    // Where speech bubbles over the fox appear.
    Engine::Ref<Engine::GameObject> SpeechBubbleAnchor;

    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<InputManager> input,
                   Di::Optional<IAvatarSettings> serverSettings, Di::Optional<Engine::UiSystem> ui,
                   Di::Optional<Engine::Tweener> tweener, Di::Optional<IslandControls> island,
                   Di::Optional<Data::IBuffRegistry> buffs = {});
    void Start() override;
    void Update() override;

    MovementType Movement() const { return movement_; }
    void ToggleMovement();
    void ForceMove(Engine::Vec2 pos);
    // Turns it to face right.
    void FlipDirection() {
        IsFlipped = true;
        facing_ = 3;
    }
    bool PathExists(Engine::Vec2 destination) const;
    // The walk over the cells from where the fox stands; false (path cleared) when there is none.
    bool CalculatePath(Engine::Vec2 destination, Engine::NavigationPath& path) const;
    // Walks there by itself along the cells' path (no path: it stays); a stick's move or a finger
    // ends the walk.
    void NavigateTo(Engine::Vec2 destination);
    bool IsNavigating() const { return isNavigating_; }
    Engine::Vec2 Velocity() const;
    double LastMoveTime = 0;
    bool IsFlipped = false;
    // 0 Down, 1 Up, 2 Left, 3 Right.
    int Facing() const { return facing_; }
    Engine::Vec2 MoveDirection() const { return moveDirection_; }
    Data::BuffableFloat& MovementSpeed() { return movementSpeed_; }
    void SetMovementEnabled(bool value);

    // The island's walkable cells (its position tracker hands them over; none: walks anywhere).
    void SetNavigation(Engine::NavigationGrid* grid);

    // Input handlers.
    void Move(const Engine::InputAction& moveAction);
    void OnDown();
    void OnUp();
    void OnPointerChange();

    // The walk velocity towards a screen point: the viewport offset from the fox times 4,
    // at most length 1.
    Engine::Vec2 WalkVelocityTowards(Engine::Vec2 screen) const;

private:
    void Step(double dt);
    // The navigated walk's velocity this frame (zero once it has arrived).
    Engine::Vec2 AgentVelocity(Engine::Vec2 at, float speed);
    void StopAgent();
    bool OverUi(Engine::Vec2 screen) const;
    Engine::Vec2 TouchPosition() const;

    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<InputManager> input_;
    std::shared_ptr<IAvatarSettings> serverSettings_;
    std::shared_ptr<Engine::UiSystem> ui_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<IslandControls> island_;
    Engine::Ref<Engine::NavigationGrid> navigation_;
    std::shared_ptr<const Data::IBuffRegistry> buffs_;  // none: the speed is never buffed
    Data::BuffableFloat movementSpeed_;
    MovementType movement_ = MovementType::Stick;
    Engine::Vec2 moveDirection_;
    bool isTouching_ = false, isNavigating_ = false;
    float recordedDistance_ = 0;
    int facing_ = 0;
    std::vector<Engine::Vec2> corners_;  // the navigated walk's points still ahead
    std::size_t corner_ = 0;
    Engine::InputAction::Listener down_, up_, pointer_, move_;
};

}  // namespace Pebblefen::World
