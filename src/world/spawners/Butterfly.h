#pragma once
// A butterfly resting on a spot of the island. It idles a while (10 to 19 seconds), then flies to
// a free spot; an avatar running close by scares it away (every scare flees, every third one
// sends it to a new spot, the others back to the spot it left). While it idles and the avatar is
// within CaptureDistance, its forage point shows, if the player owns the butterfly net (the
// Blacksmith's "BlacksmithRecipe_02-ButterflyNet"); once the point has given its butterfly, it goes.
//
//   name: Butterfly
//   components: [{type: Butterfly, ItemSpawner: Point, ForagePoint: Point, Body: Body}]
//
// When every spot is held the new spot cannot be picked ("No spawn positions available!"): the
// butterfly stays idle where it is and waits another idle period.
#include <functional>
#include <memory>
#include <optional>

#include "framework/core/StateMachine.h"
#include "platform/di/Deps.h"
#include "platform/engine/Ref.h"
#include "world/spawners/BaseSpawnedItem.h"

namespace Engine {
class Animator;
class GameObject;
class IRandomSource;
}  // namespace Engine
namespace Pebblefen::Data {
class CraftingState;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class ButterflySpawner;
class FoxController;
class ForagedMergeTileSpawner;

enum class ButterflyState { Idle = 0, Fleeing = 1, Moving = 2 };

class Butterfly final : public BaseSpawnedItem {
public:
    static constexpr const char* NetRecipe = "BlacksmithRecipe_02-ButterflyNet";
    static constexpr float FleeSpeed = 2;
    static constexpr float MoveSpeed = 0.75f;
    static constexpr int ScaresToMove = 3;

    // Where the avatar is and how fast it goes.
    struct AvatarReading {
        Engine::Vec2 position;
        Engine::Vec2 velocity;
    };
    struct Services {
        std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> craftingState;
        std::function<std::optional<AvatarReading>()> avatar;  // none: nobody to flee from
        std::shared_ptr<Engine::IRandomSource> random;         // optional: the low end of each range
    };

    // ---- Scene values ----
    Engine::Ref<ForagedMergeTileSpawner> ItemSpawner;
    Engine::Ref<Engine::GameObject> ForagePoint;
    Engine::Ref<Engine::Animator> Animator;
    Engine::Ref<Engine::GameObject> Body;  // the picture that turns and flaps (its own object when empty)
    float SpookDistance = 5;
    float CaptureDistance = 4;
    float MaxPlayerSpeed = 1;

    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> craftingState,
                   Di::Optional<FoxController> player, Di::Optional<Engine::IRandomSource> random);
    // Tests hand the services in directly.
    void Setup(Services services) { s_ = std::move(services); }
    void SetSpawner(ButterflySpawner& spawner);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // One frame at game time `now` (seconds) lasting `dt`: the state machine, then the emptied
    // point's despawn.
    void Tick(double now, double dt);

    ButterflyState CurrentState() const { return fsm_.CurrentState(); }
    float Attempts() const { return attempts_; }
    int MaxIdleSeconds() const { return maxIdleSeconds_; }
    float MovementSpeed() const { return movementSpeed_; }
    float AnimationSpeed() const { return animationSpeed_; }
    bool HasNet() const;

private:
    Engine::Vec2 Position() const;
    void SetPosition(Engine::Vec2 at);
    void Face(bool left);
    void MoveTowards(Engine::Vec2 target);
    bool IsNear() const;
    bool IsFast() const;
    bool InReach() const;
    // Picks the next spot; false (nothing changed) when every spot is held.
    bool NewDestination();
    void SetAnimationSpeed(float speed);
    void SetForagePoint(bool active);
    void EnterIdle();
    Framework::Core::OptionalEnum<ButterflyState> TickIdle();
    Framework::Core::OptionalEnum<ButterflyState> TickFleeing();
    Framework::Core::OptionalEnum<ButterflyState> TickMoving();

    Services s_;
    Engine::Ref<ButterflySpawner> spawner_;
    Framework::Core::StateMachine<ButterflyState> fsm_{ButterflyState::Idle};
    std::optional<AvatarReading> avatar_;
    float movementSpeed_ = 0;
    int maxIdleSeconds_ = 15;
    double idleStartTime_ = 0;
    float attempts_ = 0;
    float animationSpeed_ = 0.1f;
    double now_ = 0, dt_ = 0;
    double flap_ = 0;
    bool facingLeft_ = false;
    bool started_ = false, disposed_ = false;
};

}  // namespace Pebblefen::World
