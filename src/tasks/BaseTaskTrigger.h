#pragma once
// The common ground of the task triggers that change the island when a task completes: an
// optional dialog before the effect (PreCompletionDialog) and after it (CompletionDialog), a
// camera move onto what is shown or hidden (with a zoom after it), a fade of a whole subtree's
// alpha, and the IsCompleted flag the marker waits on.
//
// A kind writes its completion as CompletionSequence. OnTaskCompleted starts that sequence and
// ends once IsCompleted is set: at once when the flag is still set from an earlier sequence (the
// new one then runs on by itself). A sequence that fails part-way is logged and still sets the
// flag, so the task's completion goes on to its next trigger instead of waiting forever.
//
//   class SweepTrigger : public BaseTaskTrigger {
//       Async::Task<void> CompletionSequence() override {
//           co_await DialogStep(PreCompletionDialog);
//           co_await CameraFocusStep(GetAvgPos(HideObjects), "HideObjects", HideObjectsZoomLevel);
//           ...
//           co_await DialogStep(CompletionDialog);
//       }
//   };
//
// At load (OnCompleteOnStart) a kind shows its end state directly: no dialog, camera, particle,
// wait or tween. Triggers keep no saved state and nothing class-wide; what a trigger shares with
// the other triggers of its scene is in TaskTriggerServices.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "tasks/TaskTriggerTarget.h"

namespace Engine {
class GameObject;
class SpriteRenderer;
class Tilemap;
}  // namespace Engine

namespace Pebblefen::Tasks {

class TaskTriggerServices;

class BaseTaskTrigger : public TaskTriggerTarget {
public:
    // The camera's glide onto a focus point, and each of the two waits of the focus step.
    static constexpr float FocusMoveSeconds = 0.5f;

    // ---- Scene values ----
    // A kind's registration lists them with the type spelled out (the members are the base's):
    //   .Field<bool>("FocusShowObjects", &SweepTrigger::FocusShowObjects)
    bool FocusShowObjects = false;  // move the camera to the objects being shown
    bool FocusHideObjects = false;  // move the camera to the objects being hidden
    bool ControlZoom = false;       // after a focus move, zoom the camera
    float ShowObjectsZoomLevel = 5;
    float HideObjectsZoomLevel = 5;
    std::string PreCompletionDialog;  // knot played before the effect
    std::string CompletionDialog;     // knot played after it
    bool FadeInsteadOfScale = false;  // objects fade their alpha instead of scaling

    // The authored alphas of a faded object, recorded the first time a fade touches it and never
    // overwritten, so every later fade returns to them and not to a half-faded value. (Our
    // sprites have no material colour of their own: MaterialAlpha stays 1.)
    class FadeAuthoredAlpha : public Engine::Component {
    public:
        float RendererAlpha = 1;
        float MaterialAlpha = 1;
        float TilemapAlpha = 1;
    };
    // One faded visual of a subtree.
    struct RendererFade {
        Engine::Ref<Engine::SpriteRenderer> renderer;
        Engine::Ref<Engine::Tilemap> tilemap;
        Engine::Ref<FadeAuthoredAlpha> authored;
        // The visual at `value` times its authored alpha (colours unchanged).
        void Apply(float value) const;
    };

    // Kinds with services of their own call this from their Construct.
    void Construct(std::shared_ptr<TaskTriggerServices> services);

    // ---- The hooks ----
    // Starts CompletionSequence; ends once IsCompleted is set.
    Async::Task<void> OnTaskCompleted(const TaskData& task) final;
    bool IsCompleted() const final { return isCompleted_; }

    // ---- Shared steps ----
    // Fades every sprite renderer and tilemap of `object`'s subtree (each visited object and its
    // parent switched on) from opaque to `toAlpha` when it is 0, else from transparent; eases in
    // (sine) towards a visible alpha, out towards 0, where the object is switched off at the end.
    // The tween starts after `delay`. Without tweens the end state is set at once.
    Engine::Tween AnimateFade(Engine::GameObject& object, float toAlpha, double duration, double delay);
    // The visuals AnimateFade would touch, their authored alphas recorded (exposed for checks).
    static std::vector<RendererFade> CollectFades(Engine::GameObject& object);
    // The mean world position of `parent`'s children, of a list's objects. Callers look at the
    // count first: with none the result is the origin.
    static Engine::Vec2 GetAvgPos(const Engine::GameObject& parent);
    static Engine::Vec2 GetAvgPos(const std::vector<Engine::Ref<Engine::GameObject>>& objects);

    // Whether story dialogs play ("IsDialogEnabled", on without a setting).
    bool DialogsEnabled() const;

protected:
    // The kind's completion; runs on the scheduler, owned by the trigger. A throw is logged and
    // ends the sequence with IsCompleted set.
    virtual Async::Task<void> CompletionSequence() = 0;
    // A kind that starts every completion afresh clears the flag first (the marker then waits for
    // this completion, not an earlier one).
    virtual bool ClearsCompletedOnStart() const { return false; }

    void SetCompleted(bool completed) { isCompleted_ = completed; }

    // Plays `knot` (when dialogs are on and it is not empty) and ends when the dialog player is
    // done: the dialog ended, or another one that kept it from starting ended.
    Async::Task<void> DialogStep(std::string knot);
    // The camera to `point` in FocusMoveSeconds, a wait, the zoom when ControlZoom, a wait.
    Async::Task<void> CameraFocusStep(Engine::Vec2 point, std::string reason, float zoomLevel);
    // Waits `seconds` of game time (at once without a scheduler).
    Async::Task<void> Wait(double seconds);

    const std::shared_ptr<TaskTriggerServices>& Services() const { return services_; }
    // This trigger's path in the scene ("Tasks/02CafePatio/001ClearDebris/Cleanup").
    std::string ScenePath() const;

private:
    Async::Task<void> RunSequence();

    std::shared_ptr<TaskTriggerServices> services_;
    bool isCompleted_ = false;
};

}  // namespace Pebblefen::Tasks
