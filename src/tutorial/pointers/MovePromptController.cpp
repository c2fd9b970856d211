/*
 * Shows a drag hint after a spell of inactivity and hides it on movement. Invoke stores the text,
 * the wait and the two position finders and makes the hint object if needed; Tick then decides
 * when it is seen. show_ says the prompt is switched on, while isShowing_ says the hint is on
 * screen now, so the hint can hide and return without another Invoke.
 */
#include "tutorial/pointers/MovePromptController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ISharedOverlayView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "tasks/ITaggedObjects.h"
#include "tutorial/engine/PositionFinder.h"
#include "tutorial/engine/TutorialState.h"
#include "tutorial/finders/TagFinders.h"
#include "tutorial/pointers/IMovePromptAvatar.h"
#include "tutorial/pointers/TutorialMovePointer.h"
#include "tutorial/pointers/TutorialPointers.h"
#include "ui/CanvasSpace.h"

namespace Pebblefen::Tutorial {

MovePromptController::MovePromptController(
    std::shared_ptr<Engine::Runtime> runtime,
    std::shared_ptr<Framework::Data::ISaveManager<TutorialState>> tutorialState,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
    Di::Optional<IMovePromptAvatar> avatar, Di::Optional<Tasks::ITaggedObjects> tags,
    Di::Optional<Framework::Ui::ISharedOverlayView> overlay)
    : runtime_(std::move(runtime)),
      tutorialState_(std::move(tutorialState)),
      playerState_(std::move(playerState)),
      avatar_(avatar.Shared()),
      tags_(tags.Shared()),
      overlay_(overlay.Shared()) {}

MovePromptController::~MovePromptController() = default;

// The controller holds the hint weakly, so it can vanish with its canvas. Callers must test for
// null; the next Invoke that finds none makes a new one.
Engine::GameObject* MovePromptController::Hint() const {
    auto hint = hint_.lock();
    return hint && !hint->IsDestroyed() ? hint.get() : nullptr;
}

TutorialMovePointer* MovePromptController::Pointer() const {
    auto* hint = Hint();
    return hint ? hint->GetComponent<TutorialMovePointer>() : nullptr;
}

void MovePromptController::HideHint() {
    if (auto* hint = Hint()) hint->SetActive(false);
    isShowing_ = false;
}

void MovePromptController::Invoke(bool enabled, const std::string& message, std::shared_ptr<PositionFinder> start,
                                  std::shared_ptr<PositionFinder> end, float idleTimeSeconds) {
    // Looked up first, even when switching off, so a missing board tag raises its error before any
    // of the prompt's state changes.
    mergeArea_ = FindTaggedOrThrow(tags_.get(), BoardTag).SelfRef();
    if (!Hint()) {
        auto& scenes = runtime_->Scenes();
        auto& made = scenes.Instantiate(Template, scenes.FindWithTag("Canvas", true),
                                        [](Engine::GameObject& o) { o.SetActive(false); });
        made.GetTransform().localScale = {1, 1};
        hint_ = made.Shared();
    }
    if (!enabled) {
        show_ = false;
        HideHint();
        return;
    }
    show_ = true;
    auto& anchor = FindTaggedOrThrow(tags_.get(), AnchorTag);
    if (auto screen = Ui::CanvasSpace::GetScreenPoint(anchor)) PlaceOnCanvas(*Hint(), *screen);
    // Tick copies the text and the angle when it shows the hint, so one already on screen keeps
    // its old ones until it has been hidden and shown again.
    text_ = message;
    idleTime_ = idleTimeSeconds;
    start_ = std::move(start);
    end_ = std::move(end);
}

void MovePromptController::Tick() {
    if (!show_) return;
    // Seconds since the last step completed (for ever, before any step has).
    const auto last = tutorialState_->Data().LastStepCompletedTime;
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(runtime_->Clock().UtcNow());
    // The minimum time stands for no completed step. It is tested first because subtracting it
    // from now could overflow; infinity passes any finite wait.
    const double elapsed = last == decltype(last)::min() ? std::numeric_limits<double>::infinity()
                                                         : std::chrono::duration<double>(now - last).count();
    auto* board = mergeArea_.Get();
    // show_ stays set here, so the hint can return by itself once the cover is gone and the waits
    // are met.
    if ((overlay_ && overlay_->IsActive()) || (board && board->ActiveInHierarchy())) {
        HideHint();
        return;
    }
    const double travelled = playerState_->Data().DistanceTravelled;
    if (isShowing_ && travelled - distanceTravelled_ > std::numeric_limits<float>::denorm_min()) {
        distanceTravelled_ = travelled;
        HideHint();
        // The short wait replaces the one given to Invoke until Invoke is called again.
        idleTime_ = AfterMoveIdleSeconds;
        return;
    }
    // Without an avatar, stillness is counted from fixed time zero.
    const double still = runtime_->GetTime().fixedTime - (avatar_ ? avatar_->LastMoveTime() : 0.0);
    // Both waits must be exceeded: with an idle time of 10, a step completed 12 seconds ago and a
    // move 4 seconds ago, the hint stays away about 6 seconds more.
    if (elapsed > idleTime_ && still > idleTime_ && !isShowing_) {
        auto* hint = Hint();
        auto* pointer = Pointer();
        if (!hint || !pointer) return;
        hint->SetActive(true);
        if (auto* label = pointer->Text.Get()) label->text = text_;
        if (start_ && end_) {
            const auto e = end_->GetPosition();
            const auto s = start_->GetPosition();
            // The end goes in first, so the angle runs from the end back to the start. With the
            // start at (0, 0) and the end at (0, 5) it is 180.
            pointer->SetAngle(GetAngle({e.x, e.y}, {s.x, s.y}));
        }
        pointer->SetArrowEnabled(avatar_ && avatar_->UsesStick());
        isShowing_ = true;
    }
}

// acos gives 0 to 180 and the x order adds the sign: from (0, 0), the point (1, 1) gives -45 and
// (-1, 1) gives 45. Coinciding points return 0 before the division, and the clamp keeps rounding
// from pushing acos out of its domain.
float MovePromptController::GetAngle(Engine::Vec2 a, Engine::Vec2 b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length < 1e-15) return 0;
    const float angle = static_cast<float>(std::acos(std::clamp(dy / length, -1.0, 1.0)) * 57.29578);
    return b.x > a.x ? -angle : angle;
}

}  // namespace Pebblefen::Tutorial
