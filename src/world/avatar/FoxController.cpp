/*
 * Turns stick, touch and navigation commands into one moveDirection_, which Step walks every
 * frame. The input handlers only write state: stick and touch leave a direction whose length
 * scales the speed, while NavigateTo leaves a list of corners to follow. Step then moves the
 * transform, books the distance and hands facing and speed to the animation. StopAgent runs
 * wherever the player takes over, so a navigated walk and a steered one never compete for
 * moveDirection_. ForceMove bypasses Step and places the fox directly, between two fades when it
 * can.
 */
#include "world/avatar/FoxController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Camera.h"
#include "platform/ui/NavigationGrid.h"
#include "platform/ui/Rigidbody2D.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "world/avatar/FoxAnimation.h"
#include "world/avatar/IAvatarSettings.h"
#include "world/camera/Controls.h"
#include "world/camera/InputManager.h"
#include "world/camera/IslandControls.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(FoxController, "FoxController",
                        .Field("Speed", &FoxController::Speed)
                            .Field("Body", &FoxController::Body)
                            .Field("controller", &FoxController::controller)
                            .Field("SpeechBubbleAnchor", &FoxController::SpeechBubbleAnchor));

// Only stores the services; Start puts them to use. The settings, UI, tweener and island controls
// may be absent, so their uses are tested for null.
void FoxController::Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                              std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<InputManager> input,
                              Di::Optional<IAvatarSettings> serverSettings, Di::Optional<Engine::UiSystem> ui,
                              Di::Optional<Engine::Tweener> tweener, Di::Optional<IslandControls> island,
                              Di::Optional<Data::IBuffRegistry> buffs) {
    buffs_ = buffs.Shared();
    playerState_ = std::move(playerState);
    signals_ = std::move(signals);
    input_ = std::move(input);
    serverSettings_ = std::move(serverSettings);
    ui_ = std::move(ui);
    tweener_ = std::move(tweener);
    island_ = std::move(island);
}

void FoxController::Start() {
    movementSpeed_ = Data::BuffableFloat(Speed, Data::BuffType::Percentage, Data::BuffAttribute::MovementSpeed);
    // Has to follow the assignment above, which replaces the whole object and with it a registry
    // set earlier.
    movementSpeed_.SetRegistry(buffs_);
    LastMoveTime = GetRuntime().GetTime().fixedTime;
    if (island_ && Owner())
        if (auto body = Owner()->GetComponentShared<Engine::Rigidbody2D>())
            island_->AvatarBody = Engine::Ref<Engine::Rigidbody2D>(body);
    if (auto* controls = input_ ? input_->GetControls() : nullptr) {
        // All four listeners are registered whatever the mode is, and each handler checks
        // movement_ itself. That lets ToggleMovement switch modes without registering anything
        // again.
        auto player = controls->Player();
        down_ = player.Touch().OnStarted([this](const Engine::InputAction&) { OnDown(); });
        up_ = player.Touch().OnCanceled([this](const Engine::InputAction&) { OnUp(); });
        pointer_ = player.TouchPos().OnPerformed([this](const Engine::InputAction&) { OnPointerChange(); });
        move_ = player.Move().OnPerformed([this](const Engine::InputAction& a) { Move(a); });
    }
    // Without remote settings the fox is moved by the stick. The match is exact, so "touchwalk"
    // would be logged as an error and also end up as Stick.
    const std::string setting = serverSettings_ ? serverSettings_->MovementType() : "Stick";
    if (setting == "Stick") {
        movement_ = MovementType::Stick;
    } else if (setting == "TouchWalk") {
        movement_ = MovementType::TouchWalk;
    } else {
        Engine::Log::Error("Could not parse movement setting: " + setting);
        movement_ = MovementType::Stick;
    }
}

void FoxController::ToggleMovement() {
    movement_ = movement_ == MovementType::Stick ? MovementType::TouchWalk : MovementType::Stick;
    // State of the old mode has to go: a direction left by a finger would be walked on for good,
    // because OnUp ignores releases once the mode is Stick.
    isTouching_ = false;
    StopAgent();
    moveDirection_ = {};
}

void FoxController::SetNavigation(Engine::NavigationGrid* grid) {
    // The raw pointer is exchanged for a Ref taken through the grid's owner, which later calls
    // check before use. A null grid, or one without an owner, clears the limit on where the fox
    // walks.
    navigation_ = grid && grid->Owner()
                      ? Engine::Ref<Engine::NavigationGrid>(grid->Owner()->GetComponentShared<Engine::NavigationGrid>())
                      : Engine::Ref<Engine::NavigationGrid>();
}

void FoxController::SetMovementEnabled(bool value) {
    // Step reads this same flag before it moves the fox, so without a rigidbody the call has no
    // effect and the fox stays movable.
    if (auto* body = Owner() ? Owner()->GetComponent<Engine::Rigidbody2D>() : nullptr) body->simulated = value;
}

Engine::Vec2 FoxController::Velocity() const { return moveDirection_ * movementSpeed_.Value(); }

void FoxController::Move(const Engine::InputAction& moveAction) {
    if (movement_ != MovementType::Stick) return;
    LastMoveTime = GetRuntime().GetTime().fixedTime;
    isTouching_ = false;
    StopAgent();
    // The vector is taken at its own length: at an unbuffed speed of 3, a push of {0.5, 0} walks
    // 1.5 units per second.
    const Engine::Vec2 v = moveAction.ReadVector2();
    moveDirection_ = {v.x, v.y};
}

Engine::Vec2 FoxController::TouchPosition() const {
    if (!ui_ || ui_->Devices().Fingers().empty()) return {};
    return ui_->Devices().Fingers().front().screenPosition;
}

bool FoxController::OverUi(Engine::Vec2 screen) const { return ui_ && ui_->IsPointerOverUi(screen); }

// In a 1000 by 500 view with the fox at the centre, a finger 100 pixels to its right gives 100 /
// 1000 * 4 = 0.4, and one 250 pixels away gives exactly 1. Beyond that the vector is scaled back
// to length 1, keeping its direction. Without a camera, an owner or a view size the result is
// zero.
Engine::Vec2 FoxController::WalkVelocityTowards(Engine::Vec2 screen) const {
    auto* camera = GetScene() ? Engine::Camera::Main(GetRuntime().Scenes()) : nullptr;
    if (!camera || !Owner()) return {};
    const Engine::Vec2 size = camera->PixelSize();
    if (size.x <= 0 || size.y <= 0) return {};
    const Engine::Vec2 fox = camera->WorldToScreen(Engine::WorldPositionOf(*Owner()));
    // Viewport units with y up, as the world runs.
    Engine::Vec2 v{(screen.x - fox.x) / size.x * 4, (fox.y - screen.y) / size.y * 4};
    const float length = v.Length();
    if (length > 1) v = v * (1 / length);
    return v;
}

void FoxController::OnDown() {
    if (movement_ != MovementType::TouchWalk) return;
    const Engine::Vec2 p = TouchPosition();
    // A touch that begins on the UI leaves isTouching_ false, so dragging it onto the island or
    // lifting it does nothing, and a navigated walk goes on undisturbed.
    if (OverUi(p)) return;
    LastMoveTime = GetRuntime().GetTime().fixedTime;
    StopAgent();
    isTouching_ = true;
    moveDirection_ = WalkVelocityTowards(p);
}

void FoxController::OnPointerChange() {
    if (movement_ != MovementType::TouchWalk || !isTouching_) return;
    LastMoveTime = GetRuntime().GetTime().fixedTime;
    moveDirection_ = WalkVelocityTowards(TouchPosition());
}

void FoxController::OnUp() {
    if (movement_ != MovementType::TouchWalk || !isTouching_) return;
    isTouching_ = false;
    moveDirection_ = {};
}

void FoxController::Update() { Step(GetRuntime().GetTime().deltaTime); }

void FoxController::StopAgent() {
    isNavigating_ = false;
    corners_.clear();
    corner_ = 0;
}

// Skips the corners already reached and heads for the next one. With corners (1, 0) and (1, 1)
// ahead and the fox at (0.97, 0), the first is 0.03 away, within kCornerReached, so it heads for
// (1, 1). Running out of corners, or a speed of zero or less, ends the walk and clears the path.
Engine::Vec2 FoxController::AgentVelocity(Engine::Vec2 at, float speed) {
    // A turn is passed once close by; the destination itself is walked to the end.
    while (corner_ < corners_.size()) {
        const bool last = corner_ + 1 == corners_.size();
        if ((corners_[corner_] - at).Length() > (last ? 1e-4f : kCornerReached)) break;
        ++corner_;
    }
    if (corner_ >= corners_.size() || speed <= 0) {
        StopAgent();
        return {};
    }
    const Engine::Vec2 to = corners_[corner_] - at;
    // The length cannot be zero here, since the loop stops only at a corner farther off than its
    // threshold.
    return to * (speed / to.Length());
}

void FoxController::Step(double dt) {
    auto* self = Owner();
    if (!self) return;
    const float speed = movementSpeed_.Value();
    const float seconds = static_cast<float>(dt);
    auto* body = self->GetComponent<Engine::Rigidbody2D>();
    const bool simulated = !body || body->simulated;
    const Engine::Vec2 at = Engine::WorldPositionOf(*self);
    float step = 0;
    // While the body is not simulated AgentVelocity is not called, so the path is kept and the
    // walk resumes once movement is enabled again.
    if (isNavigating_) {
        // The agent walks the path at the fox's speed, never past the corner ahead.
        const Engine::Vec2 velocity = simulated ? AgentVelocity(at, speed) : Engine::Vec2{};
        // Facing and animation are worked out below from moveDirection_, so the navigated walk
        // writes its velocity there. Speed is already part of it and is not multiplied in again
        // for the step.
        moveDirection_ = velocity;
        step = velocity.Length() * seconds;
        if (step > 0) {
            // Only a positive step may index corners_: on arrival AgentVelocity has cleared the
            // list and returned zero.
            const float toCorner = (corners_[corner_] - at).Length();
            // A step of 0.3 with the corner 0.2 ahead lands on the corner and counts 0.2, so a
            // slow frame cannot overshoot a turn and leave the path.
            Engine::SetWorldPosition(*self, step >= toCorner ? corners_[corner_] : at + velocity * seconds);
            step = std::min(step, toCorner);
        }
    } else {
        step = moveDirection_.Length() * speed * seconds;
        if (step > 0 && simulated) {
            const Engine::Vec2 delta = moveDirection_ * (speed * seconds);
            // Without a grid every point is walkable. Otherwise the full step is tried first, then
            // its x part, then its y part, and with all three blocked the fox stays where it is.
            auto* grid = navigation_.Get();
            auto walkable = [grid](Engine::Vec2 p) { return !grid || grid->IsWalkable(p); };
            // Along an edge of the walkable cells the fox slides on the free axis.
            if (walkable(at + delta))
                Engine::SetWorldPosition(*self, at + delta);
            else if (walkable(at + Engine::Vec2{delta.x, 0}))
                Engine::SetWorldPosition(*self, at + Engine::Vec2{delta.x, 0});
            else if (walkable(at + Engine::Vec2{0, delta.y}))
                Engine::SetWorldPosition(*self, at + Engine::Vec2{0, delta.y});
        }
    }
    // Distance is gathered until it reaches a unit, then added whole: 0.95 plus a step of 0.1 puts
    // 1.05 into the record, fires one signal and starts again from 0.
    recordedDistance_ += step;
    if (recordedDistance_ >= 1) {
        if (playerState_) playerState_->Data().DistanceTravelled += recordedDistance_;
        recordedDistance_ = 0;
        if (signals_) signals_->Fire(StepsTakenSignal{2});
    }
    const float squared = moveDirection_.x * moveDirection_.x + moveDirection_.y * moveDirection_.y;
    // Standing still keeps the last facing. The larger axis decides, and a tie goes to the
    // vertical: {0.5, 0.5} faces Up (1), {-0.8, 0.3} faces Left (2). IsFlipped follows the sign of
    // x alone, even while facing is Up or Down.
    if (squared >= std::numeric_limits<float>::min()) {
        IsFlipped = moveDirection_.x > 0;
        facing_ = std::abs(moveDirection_.x) > std::abs(moveDirection_.y) ? (moveDirection_.x > 0 ? 3 : 2)
                                                                          : (moveDirection_.y > 0 ? 1 : 0);
    }
    if (auto* animation = controller.Get(); animation && animation->IsActiveAndEnabled()) {
        animation->Speed = std::sqrt(squared);
        animation->Facing = facing_;
    }
    // Set back every frame, so a rotation given to the fox from elsewhere does not last.
    self->GetTransform().localRotation = 0;
}

// With a tweener and a body the fox changes place only after the fade-out of kFadeSeconds, so a
// caller reading its position right afterwards still gets the old one. Lacking either, it moves at
// once.
void FoxController::ForceMove(Engine::Vec2 pos) {
    auto* self = Owner();
    if (!self) return;
    auto* body = Body.Get();
    if (!tweener_ || !body) {
        Engine::SetWorldPosition(*self, pos);
        return;
    }
    // The callbacks run after this call has returned, so they hold Refs and look the sprite and
    // the fox up each time, in case either is gone by then.
    Engine::Ref<Engine::SpriteRenderer> ref = Body;
    auto fade = [ref](float alpha) {
        if (auto* b = ref.Get()) b->color.a = alpha;
    };
    auto alpha = [ref] { return ref ? ref->color.a : 1.0f; };
    Engine::Ref<Engine::GameObject> fox = self->SelfRef();
    auto tweener = tweener_;
    // A later teleport takes the place of one still under way: the fox goes where it was sent last.
    tweener_->KillTarget(ref);
    tweener_->To(alpha, fade, 0.0f, kFadeSeconds, ref).OnComplete([fox, pos, tweener, alpha, fade, ref] {
        if (auto* f = fox.Get()) Engine::SetWorldPosition(*f, pos);
        // Tied to the same target as the fade-out, so KillTarget in a later teleport finds this
        // half too.
        tweener->To(alpha, fade, 1.0f, kFadeSeconds, ref);
    });
}

bool FoxController::PathExists(Engine::Vec2 destination) const {
    auto* grid = navigation_.Get();
    return grid && Owner() && grid->PathExists(Engine::WorldPositionOf(*Owner()), destination);
}

// Needs a grid, unlike steering by hand: with none set there is no path, and NavigateTo does
// nothing.
bool FoxController::CalculatePath(Engine::Vec2 destination, Engine::NavigationPath& path) const {
    path.Clear();
    auto* grid = navigation_.Get();
    return grid && Owner() && grid->CalculatePath(Engine::WorldPositionOf(*Owner()), destination, path);
}

void FoxController::NavigateTo(Engine::Vec2 destination) {
    Engine::NavigationPath path;
    // Without a path nothing has been touched yet, so whatever walk is under way continues.
    if (!CalculatePath(destination, path)) return;
    // A finger still held down would otherwise go on writing moveDirection_ through
    // OnPointerChange.
    isTouching_ = false;
    isNavigating_ = true;
    corners_ = std::move(path.corners);
    corner_ = 0;
}

}  // namespace Pebblefen::World
