/*
 * Runs one butterfly as a state machine that rests, flees from the avatar and flies to its
 * destination. Each Tick stores the time and one reading of the avatar, lets the current state act
 * on them, then updates the wing beat and checks whether the butterfly has been foraged. The
 * states share the destination inherited from the base class. A new one comes from the spawner,
 * which moves the claim from the old cell to the new, so a butterfly needs SetSpawner before it
 * can change spots.
 */
#include "world/spawners/Butterfly.h"

#include <cmath>
#include <limits>

#include "data/BuildingId.h"
#include "data/records/CraftingState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Animator.h"
#include "platform/ui/WorldTransform.h"
#include "world/avatar/FoxController.h"
#include "world/objects/ForagedMergeTileSpawner.h"
#include "world/spawners/ButterflySpawner.h"

namespace Pebblefen::World {

namespace {
using State = ButterflyState;
using Next = Framework::Core::OptionalEnum<ButterflyState>;
// This is the smallest normal positive float, not a tolerance, so comparing a distance with it
// practically asks for exact equality. That works because MoveTowards sets the target itself on
// its last step.
constexpr float Epsilon = std::numeric_limits<float>::min();
}  // namespace

PF_INJECTABLE_COMPONENT(Butterfly, "Butterfly",
                        .Field("ItemSpawner", &Butterfly::ItemSpawner)
                            .Field("ForagePoint", &Butterfly::ForagePoint)
                            .Field("Animator", &Butterfly::Animator)
                            .Field("Body", &Butterfly::Body)
                            .Field("SpookDistance", &Butterfly::SpookDistance)
                            .Field("CaptureDistance", &Butterfly::CaptureDistance)
                            .Field("MaxPlayerSpeed", &Butterfly::MaxPlayerSpeed));

void Butterfly::Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> craftingState,
                          Di::Optional<FoxController> player, Di::Optional<Engine::IRandomSource> random) {
    s_.craftingState = std::move(craftingState);
    s_.random = std::move(random);
    std::shared_ptr<FoxController> fox = std::move(player);
    if (fox)
        s_.avatar = [weak = std::weak_ptr<FoxController>(fox)]() -> std::optional<AvatarReading> {
            auto avatar = weak.lock();
            if (!avatar || !avatar->Owner()) return std::nullopt;
            return AvatarReading{Engine::WorldPositionOf(*avatar->Owner()), avatar->Velocity()};
        };
}

void Butterfly::SetSpawner(ButterflySpawner& spawner) { spawner_ = spawner.SelfRef<ButterflySpawner>(); }

void Butterfly::Start() {
    // Tick calls Start itself if it comes first, so the guard keeps the states from being
    // registered twice.
    if (started_) return;
    started_ = true;
    using Framework::Core::StateMachineExtension::RegisterStateBehaviour;
    // The three callbacks are the tick, the entry and the exit; the exit hides the forage point,
    // so it cannot be used in flight.
    RegisterStateBehaviour<State>(
        fsm_, State::Idle, [this] { return TickIdle(); }, [this] { EnterIdle(); }, [this] { SetForagePoint(false); });
    RegisterStateBehaviour<State>(
        fsm_, State::Fleeing, [this] { return TickFleeing(); },
        [this] {
            SetAnimationSpeed(1);
            movementSpeed_ = FleeSpeed;
        });
    RegisterStateBehaviour<State>(
        fsm_, State::Moving, [this] { return TickMoving(); },
        [this] {
            SetAnimationSpeed(1);
            movementSpeed_ = MoveSpeed;
        });
}

void Butterfly::Update() {
    const auto& time = GetRuntime().GetTime();
    Tick(time.time, time.deltaTime);
}

void Butterfly::OnDestroy() {
    // The flag also makes a later Tick return before it touches the disposed state machine.
    if (started_ && !disposed_) {
        disposed_ = true;
        fsm_.Dispose();
    }
}

void Butterfly::Tick(double now, double dt) {
    if (!started_) Start();
    if (disposed_) return;
    // The time, the frame length and the avatar's reading must be set before the state machine
    // runs, because the state methods read them from these fields.
    now_ = now;
    dt_ = dt;
    avatar_ = s_.avatar ? s_.avatar() : std::nullopt;
    fsm_.Tick();
    // The wings beat with the animation's speed.
    flap_ += dt * animationSpeed_ * 14.0;
    // Repeated each frame even when the direction stays the same, since Face also applies the wing
    // beat to the scale.
    Face(facingLeft_);
    auto* point = ForagePoint.Get();
    auto* forage = ItemSpawner.Get();
    // Despawning comes last because it releases the cell and destroys this butterfly's object.
    // WasSpawned tells a point that has been emptied from one not yet filled.
    if (point && point->ActiveInHierarchy() && forage && forage->WasSpawned && !forage->HasSupply())
        if (auto* spawner = spawner_.Get()) spawner->Despawn(*this);
}

bool Butterfly::HasNet() const {
    if (!s_.craftingState) return false;
    const auto& buildings = s_.craftingState->Data().CraftBuildingState;
    auto it = buildings.find(Data::BuildingId::Blacksmith);
    if (it == buildings.end()) return false;
    for (const auto& recipe : it->second.AvailableRecipes)
        if (recipe == NetRecipe) return true;
    return false;
}

Engine::Vec2 Butterfly::Position() const { return Owner() ? Engine::WorldPositionOf(*Owner()) : Engine::Vec2{}; }

void Butterfly::SetPosition(Engine::Vec2 at) {
    if (Owner()) Engine::SetWorldPosition(*Owner(), at);
}

void Butterfly::Face(bool left) {
    facingLeft_ = left;
    Engine::GameObject* body = Body ? Body.Get() : Owner();
    if (!body) return;
    // The width swings between 0.7 and 1 of full size, and its sign mirrors the picture. The whole
    // local scale is overwritten, so a scale set on the body in the scene does not last.
    const float beat = 0.7f + 0.3f * static_cast<float>(std::fabs(std::cos(flap_)));
    body->GetTransform().localScale = {(left ? -1.0f : 1.0f) * beat, 1.0f};
}

void Butterfly::MoveTowards(Engine::Vec2 target) {
    const Engine::Vec2 at = Position();
    const Engine::Vec2 offset = target - at;
    const float d = offset.Length();
    // Already there: returning also avoids dividing by a zero distance below.
    if (d < Epsilon) return;
    const float step = movementSpeed_ * static_cast<float>(dt_);
    // The last step lands on the target itself, so arriving never hangs on a rounding error.
    SetPosition(step >= d ? target : at + offset * (step / d));
}

bool Butterfly::IsNear() const { return avatar_ && (avatar_->position - Position()).Length() < SpookDistance; }
bool Butterfly::IsFast() const { return avatar_ && avatar_->velocity.Length() > MaxPlayerSpeed; }
bool Butterfly::InReach() const { return avatar_ && (avatar_->position - Position()).Length() <= CaptureDistance; }

bool Butterfly::NewDestination() {
    auto* spawner = spawner_.Get();
    if (!spawner) return false;
    try {
        // Throws before any claim changes when no spot is free, so the old cell and destination
        // remain valid on failure.
        const Engine::Cell cell = spawner->SelectNewDestination(destinationGrid_);
        destinationGrid_ = cell;
        destinationWorld_ = spawner->GridToWorld(cell);
    } catch (const ButterflySpawner::NoSpawnPositions& e) {
        Engine::Log::Info(std::string("[Butterfly] ") + e.what());
        return false;
    }
    // The scene's MaxPlayerSpeed holds until the first new destination; from then on each one
    // draws a fresh tolerance.
    MaxPlayerSpeed = s_.random ? s_.random->RangeInclusive(1.5f, 2.0f) : 1.5f;
    attempts_ = 0;
    return true;
}

void Butterfly::SetAnimationSpeed(float speed) {
    // Kept here as well as in the animator, because Tick drives the wing beat from it even without
    // one.
    animationSpeed_ = speed;
    if (auto* animator = Animator.Get()) animator->SetFloat("Speed", speed);
}

void Butterfly::SetForagePoint(bool active) {
    // The idle state calls this every tick, so the object is switched only on a real change.
    if (auto* point = ForagePoint.Get(); point && point->ActiveSelf() != active) point->SetActive(active);
}

void Butterfly::EnterIdle() {
    // Also called directly by TickIdle to begin another wait without leaving the state.
    maxIdleSeconds_ = s_.random ? s_.random->Range(10, 20) : 10;
    idleStartTime_ = now_;
    SetAnimationSpeed(0.1f);
}

Next Butterfly::TickIdle() {
    if (IsNear() && IsFast()) {
        attempts_ += 1;
        // The first two scares leave the destination alone, so the butterfly comes back to it
        // after fleeing. The third picks a new one, which resets the count to 0.
        if (attempts_ >= ScaresToMove && !NewDestination()) {
            // Nowhere to go: it keeps its spot and idles on.
            attempts_ = 0;
            EnterIdle();
            return Next::None();
        }
        return State::Fleeing;
    }
    if (now_ - idleStartTime_ > maxIdleSeconds_) {
        if (NewDestination()) return State::Moving;
        EnterIdle();
        return Next::None();
    }
    // The wings speed up for the last five seconds: with a wait of 12 s, once 7 s have passed.
    if (now_ - idleStartTime_ > maxIdleSeconds_ - 5) SetAnimationSpeed(1);
    // The distance is tested first, so the recipes are searched only while the avatar is in reach.
    SetForagePoint(InReach() && HasNet());
    return Next::None();
}

Next Butterfly::TickFleeing() {
    const Engine::Vec2 at = Position();
    // The target mirrors the avatar through the butterfly: at (3, 0) with the avatar at (1, 0) it
    // is (5, 0), straight away from it.
    if (avatar_) MoveTowards(at * 2.0f - avatar_->position);
    // Distance alone ends the flight, whatever the avatar's speed; a lost avatar ends it too.
    if (!IsNear()) return State::Moving;
    Face(destinationWorld_.x - Position().x > 0);
    return Next::None();
}

Next Butterfly::TickMoving() {
    if (IsNear() && IsFast()) {
        if (auto* spawner = spawner_.Get()) spawner->ReleasePoint(spawner->WorldToGrid(destinationWorld_));
        return State::Fleeing;
    }
    // Tested before the move, so the butterfly lands in one tick and turns idle in the next,
    // provided no scare comes between.
    if ((destinationWorld_ - Position()).Length() <= Epsilon) return State::Idle;
    MoveTowards(destinationWorld_);
    Face(destinationWorld_.x - Position().x < 0);
    return Next::None();
}

}  // namespace Pebblefen::World
