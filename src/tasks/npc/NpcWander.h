#pragma once
// A character that walks its route on the island: to each waypoint in turn over the walkable
// cells, then idles there with short strolls around it for the waypoint's loiter time, then on
// to the next (after the last, the first again). Decisions come on a looped timer and wait while
// any dialog shows; a walk under way is finished. The character faces left while walking left
// and keeps its last facing when it stops. It is a focus target: the camera looks at where it
// stands.
//
// A character that is off the walkable cells, or whose waypoint has no walkable cell near it,
// stops wandering for good (logged once) instead of failing every tick.
//
//   - {type: NpcWander, NavEnabled: true, TickInterval: 0.5, Speed: 1.2, Body: Npcs/Oki/Body,
//      Frames: Atlas/Npcs/Oki, Waypoints: [{Waypoint: Npcs/Oki/Route/A, LoiterTimeSecs: 4}]}
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/NavigationGrid.h"
#include "tasks/IFocusTarget.h"

namespace Engine {
class Animator;
class GameObject;
class IRandomSource;
class SpriteRenderer;
class Timer;
class Timers;
}  // namespace Engine

namespace Pebblefen::Tasks {

class DialogPlayer;

class NpcWander final : public Engine::Component, public IFocusTarget {
public:
    struct NpcWanderNode {
        Engine::Ref<Engine::GameObject> Waypoint;
        float LoiterTimeSecs = 0;
    };
    static constexpr int LoiterAttempts = 1000;
    static constexpr float WaypointSearchDistance = 25;

    // ---- Scene values ----
    float TickInterval = 0.5f;
    bool NavEnabled = true;
    std::vector<NpcWanderNode> Waypoints;
    Engine::Vec2 FlippedHorizontal{-1, 1};
    Engine::Vec2 NormalScale{1, 1};
    // The walk: units per second; the picture whose frames follow the walk ("<Frames>_Idle",
    // "<Frames>_Walk0".."_Walk3"), and the animation state machine told the speed.
    float Speed = 1.2f;
    Engine::Ref<Engine::SpriteRenderer> Body;
    std::string Frames;
    Engine::Ref<Engine::Animator> Controller;

    void Construct(Di::Optional<Engine::NavigationGrid> navigation, std::shared_ptr<DialogPlayer> dialogPlayer,
                   std::shared_ptr<Engine::Timers> timers, Di::Optional<Engine::IRandomSource> random);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // One decision (the timer's); a failure stops the wandering.
    void Tick();

    // ---- Focus target ----
    Engine::Vec2 FocusPosition() const override;
    const std::string& Identifier() const override;

    // ---- State, for the tests and the debug view ----
    int CurrentStepIndex() const { return currentStepIndex_; }
    bool IsMoving() const { return isMoving_; }
    bool IsLoitering() const { return isLoitering_; }
    bool IsFlipped() const { return flip_; }
    bool HasDialog() const { return hasDialog_; }
    bool HasStopped() const { return stopped_; }
    float RemainingDistance() const;
    Engine::Vec2 Velocity() const { return velocity_; }
    const std::vector<Engine::Vec2>& PathCorners() const { return path_.corners; }

private:
    void TickInternal();
    // Logged once; no more decisions, the character stands where it is.
    void Stop(const std::string& reason);
    void NextStep();
    void Loiter();
    void NavigateTo(Engine::Vec2 target);
    bool IsOnNavigation() const;
    double Now() const;
    Engine::Vec2 WaypointPosition(int index) const;
    void Animate(float deltaTime);

    Di::Optional<Engine::NavigationGrid> navigation_;
    std::shared_ptr<DialogPlayer> dialogPlayer_;
    std::shared_ptr<Engine::Timers> timers_;
    Di::Optional<Engine::IRandomSource> random_;
    std::shared_ptr<Engine::IRandomSource> ownRandom_;
    std::shared_ptr<Engine::Timer> timer_;

    Engine::NavigationPath path_;
    std::size_t nextCorner_ = 0;
    Engine::Vec2 velocity_;
    int currentStepIndex_ = 0;
    bool isMoving_ = false, isLoitering_ = false, flip_ = false, hasDialog_ = false, stopped_ = false;
    double loiterStart_ = 0;
    double walkClock_ = 0;
};

}  // namespace Pebblefen::Tasks
