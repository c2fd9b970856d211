/*
 * Walks a character round a closed loop of waypoints, strolling near each one for a while before
 * going on. Two loops share the work: the timer's Tick decides where to go and stores a path, and
 * the per-frame Update moves the character along it and picks the picture. They meet in path_ and
 * nextCorner_, from which RemainingDistance tells Tick whether the walk is over. A failure while
 * choosing a target is thrown and ends in Stop, which halts the wandering for good.
 */
#include "tasks/npc/NpcWander.h"

#include <cmath>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timer.h"
#include "platform/tween/Timers.h"
#include "platform/ui/Animator.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/dialog/DialogPlayer.h"
#include "tasks/npc/NpcDialog.h"

namespace Pebblefen::Tasks {

namespace {

void ReadWaypoints(NpcWander& wander, const Engine::Value& v, Engine::BuildContext& ctx) {
    if (!v.IsList()) v.Fail("Waypoints", "expected a list");
    // Sized first: each waypoint's object is resolved into its element once the file is built.
    const auto& items = v.Items();
    wander.Waypoints.clear();
    wander.Waypoints.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        Engine::FieldReader<Engine::Ref<Engine::GameObject>>::Read(items[i].At("Waypoint"), ctx, "Waypoint",
                                                                   wander.Waypoints[i].Waypoint);
        // A missing time reads as 0, which means no stroll: the tick after the arrival is noted
        // goes on to the next waypoint.
        wander.Waypoints[i].LoiterTimeSecs = static_cast<float>(items[i].GetDouble("LoiterTimeSecs", 0));
    }
}

float Length(Engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

PF_INJECTABLE_COMPONENT(NpcWander, "NpcWander",
                        .Field("TickInterval", &NpcWander::TickInterval)
                            .Field("NavEnabled", &NpcWander::NavEnabled)
                            .Custom("Waypoints", &ReadWaypoints)
                            .Field("FlippedHorizontal", &NpcWander::FlippedHorizontal)
                            .Field("NormalScale", &NpcWander::NormalScale)
                            .Field("Speed", &NpcWander::Speed)
                            .Field("Body", &NpcWander::Body)
                            .Field("Frames", &NpcWander::Frames)
                            .Field("Controller", &NpcWander::Controller));

void NpcWander::Construct(Di::Optional<Engine::NavigationGrid> navigation, std::shared_ptr<DialogPlayer> dialogPlayer,
                          std::shared_ptr<Engine::Timers> timers, Di::Optional<Engine::IRandomSource> random) {
    navigation_ = std::move(navigation);
    dialogPlayer_ = std::move(dialogPlayer);
    timers_ = std::move(timers);
    random_ = std::move(random);
}

void NpcWander::Start() {
    // Without navigation there is neither a timer nor, in Update, any movement or animation.
    if (!NavEnabled) return;
    auto* dialog = Owner()->GetComponent<NpcDialog>();
    hasDialog_ = dialog && !dialog->DialogId.empty();
    if (timers_) {
        std::weak_ptr<void> alive = Lifetime();
        timer_ = timers_->Register(
            TickInterval,
            [this, alive] {
                if (!alive.expired()) Tick();
            },
            {}, /*looped*/ true, /*realTime*/ false, Async::Lifetime(Lifetime()));
    }
    // The timer is registered before the first walk, so that a Stop from the catch below can
    // cancel it.
    if (!Waypoints.empty()) {
        try {
            NavigateTo(WaypointPosition(0));
            isMoving_ = true;
        } catch (const std::exception& e) {
            Stop(e.what());
        }
    }
}

void NpcWander::OnDestroy() {
    if (timers_ && timer_) timers_->Cancel(timer_);
    timer_.reset();
}

void NpcWander::Tick() {
    if (stopped_) return;
    try {
        TickInternal();
    } catch (const std::exception& e) {
        Stop(e.what());
    }
}

// Emptying the path leaves Update nothing to walk, so the character stands where it is with its
// idle picture, and stopped_ turns away any later tick.
void NpcWander::Stop(const std::string& reason) {
    stopped_ = true;
    isMoving_ = isLoitering_ = false;
    path_.Clear();
    nextCorner_ = 0;
    velocity_ = {};
    if (timers_ && timer_) timers_->Cancel(timer_);
    Engine::Log::Error("[NpcWander] " + Owner()->Path() + " stops wandering: " + reason);
}

void NpcWander::TickInternal() {
    if (Waypoints.empty()) return;
    // A running dialog holds back only new decisions; Update still finishes the path already under
    // way.
    if (dialogPlayer_ && !dialogPlayer_->IsComplete()) return;
    if (isMoving_) {
        if (RemainingDistance() > 0) return;
        isMoving_ = false;
        isLoitering_ = true;
        // The stroll is timed from the tick that notices the arrival, not from the arrival itself.
        loiterStart_ = Now();
        return;
    }
    // With a time of 5 and an arrival noted at 20, ticks before 25 stroll and the first one from
    // 25 on leaves, even if a stroll is still being walked.
    if (isLoitering_) {
        const auto& node = Waypoints[static_cast<std::size_t>(currentStepIndex_) % Waypoints.size()];
        if (Now() - loiterStart_ < node.LoiterTimeSecs) {
            Loiter();
            return;
        }
    }
    NextStep();
}

void NpcWander::NextStep() {
    // Wraps round: with three waypoints, index 2 is followed by 0. Waypoints must not be empty
    // here, which TickInternal checks first.
    currentStepIndex_ = (currentStepIndex_ + 1) % static_cast<int>(Waypoints.size());
    const Engine::Vec2 target = WaypointPosition(currentStepIndex_);
    const auto* waypoint = Waypoints[static_cast<std::size_t>(currentStepIndex_)].Waypoint.Get();
    Engine::Log::Info("nav to " + (waypoint ? waypoint->Name() : std::string("?")) + " at (" +
                      std::to_string(target.x) + ", " + std::to_string(target.y) + ")");
    NavigateTo(target);
    isMoving_ = true;
    isLoitering_ = false;
}

// Picks a new spot near the waypoint once the last stroll has ended. Running out of attempts
// throws, and through Tick that stops the wandering.
void NpcWander::Loiter() {
    if (RemainingDistance() > 0) return;
    if (!navigation_) throw std::runtime_error("Overrun in loiter");
    Engine::IRandomSource* random = random_ ? random_.get() : nullptr;
    if (!random) {
        // Made once and kept, so later strolls continue the sequence; a new source each time would
        // repeat the same first draws. The fixed seed gives every character without a random
        // source the same sequence.
        if (!ownRandom_) ownRandom_ = std::make_shared<Engine::SeededRandom>(0x5eed);
        random = ownRandom_.get();
    }
    const Engine::Vec2 centre = WaypointPosition(currentStepIndex_);
    for (int attempt = 0; attempt < LoiterAttempts; ++attempt) {
        Engine::Vec2 offset{random->RangeInclusive(-1, 1), random->RangeInclusive(-1, 1)};
        // Keeps the offsets inside a circle: (1, 0) has length 1 and is used, (1, 1) has length
        // 1.41 and is drawn again.
        if (Length(offset) > 1) continue;
        Engine::Vec2 hit;
        if (navigation_->SamplePosition(centre + offset, 1, hit)) {
            NavigateTo(hit);
            return;
        }
    }
    throw std::runtime_error("Overrun in loiter");
}

void NpcWander::NavigateTo(Engine::Vec2 target) {
    // Also covers a missing navigation grid, since IsOnNavigation is false without one; the calls
    // below rely on that.
    if (!IsOnNavigation()) throw std::runtime_error("Agent is not on navmesh!");
    Engine::Vec2 goal = target;
    Engine::Vec2 hit;
    if (navigation_->SamplePosition(target, WaypointSearchDistance, hit)) goal = hit;
    Engine::NavigationPath path;
    if (!navigation_->CalculatePath(Engine::WorldPositionOf(*Owner()), goal, path)) {
        Engine::Log::Error("Path to (" + std::to_string(target.x) + ", " + std::to_string(target.y) +
                           ") not reachable");
        // The old path stays in place. Once it is walked to its end, RemainingDistance is 0 and
        // the next tick treats the unreachable waypoint as arrived at, so the round goes on.
        return;
    }
    path_ = std::move(path);
    // The first corner is taken as the place the character already stands on. Four corners start
    // the walk at index 1; a single corner puts the index at the end, which means nothing to walk.
    nextCorner_ = path_.corners.size() > 1 ? 1 : path_.corners.size();
}

bool NpcWander::IsOnNavigation() const {
    return navigation_ && navigation_->IsWalkable(Engine::WorldPositionOf(*Owner()));
}

double NpcWander::Now() const { return GetScene() ? GetRuntime().GetTime().time : walkClock_; }

Engine::Vec2 NpcWander::WaypointPosition(int index) const {
    const auto* waypoint = Waypoints[static_cast<std::size_t>(index)].Waypoint.Get();
    if (!waypoint) throw std::runtime_error("waypoint " + std::to_string(index) + " is missing");
    return Engine::WorldPositionOf(*waypoint);
}

// Measured along the path, not straight to the goal: from (0, 0) with corners (3, 4) and (3, 10)
// left it is 5 + 6 = 11. It is exactly 0 once the last corner is passed, which is what the ticks
// test for.
float NpcWander::RemainingDistance() const {
    if (nextCorner_ >= path_.corners.size()) return 0;
    float total = Length(path_.corners[nextCorner_] - Engine::WorldPositionOf(*Owner()));
    for (std::size_t i = nextCorner_ + 1; i < path_.corners.size(); ++i)
        total += Length(path_.corners[i] - path_.corners[i - 1]);
    return total;
}

void NpcWander::Update() {
    if (!NavEnabled) return;
    const float dt = GetScene() ? static_cast<float>(GetRuntime().GetTime().deltaTime) : 0.f;
    walkClock_ += dt;
    // The agent: along the path's corners at its speed.
    velocity_ = {};
    float step = Speed * dt;
    Engine::Vec2 at = Engine::WorldPositionOf(*Owner());
    // Spends the frame's distance across as many corners as it reaches, so the pace doesn't drop
    // at a bend. At speed 2 and a frame of 0.5 the step is 1; a corner 0.4 away uses 0.4 and the
    // other 0.6 goes into the next stretch.
    while (step > 0 && nextCorner_ < path_.corners.size()) {
        const Engine::Vec2 to = path_.corners[nextCorner_];
        const Engine::Vec2 delta = to - at;
        const float distance = Length(delta);
        if (distance <= step) {
            at = to;
            step -= distance;
            ++nextCorner_;
            // A corner at the current position has no direction, so it is passed without dividing
            // by its zero distance.
            if (distance > 0 && dt > 0) velocity_ = delta * (Speed / distance);
            continue;
        }
        velocity_ = delta * (Speed / distance);
        at = at + delta * (step / distance);
        step = 0;
    }
    Engine::SetWorldPosition(*Owner(), at);
    // The facing changes only while walking, so a character that stops keeps looking the way it
    // went; a walk straight up or down uses the normal scale.
    if (Length(velocity_) > 0.0001f) flip_ = velocity_.x < 0;
    GetTransform().localScale = flip_ ? FlippedHorizontal : NormalScale;
    GetTransform().localRotation = 0;
    Animate(dt);
}

void NpcWander::Animate(float) {
    const float speed = Length(velocity_);
    if (auto* controller = Controller.Get()) controller->SetFloat("Speed", speed);
    auto* body = Body.Get();
    if (!body || Frames.empty()) return;
    if (speed > 0.0001f) {
        // Eight pictures a second in a cycle of four: at 1.3 seconds, 10.4 is cut to 10 and gives
        // "_Walk2".
        const int frame = static_cast<int>(walkClock_ * 8) % 4;
        body->sprite = Frames + "_Walk" + std::to_string(frame);
    } else {
        body->sprite = Frames + "_Idle";
    }
}

Engine::Vec2 NpcWander::FocusPosition() const { return Engine::WorldPositionOf(*Owner()); }

const std::string& NpcWander::Identifier() const { return Owner()->Name(); }

}  // namespace Pebblefen::Tasks
