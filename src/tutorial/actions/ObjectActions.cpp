/*
 * Each action asks its finder at run time, acts on the answer within the same call and finishes
 * without waiting. Four of them look their object up through one helper that logs a miss, so a
 * missing object ends the action quietly and not the step. The highlight does its own lookup, and
 * the player's move searches the loaded scenes for the fox instead.
 */
#include "tutorial/actions/ObjectActions.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/npc/NpcActivator.h"
#include "tutorial/engine/ObjectFinder.h"
#include "tutorial/engine/PositionFinder.h"
#include "tutorial/engine/TutorialSignals.h"
#include "tutorial/pointers/TutorialScreen.h"
#include "world/avatar/FoxController.h"

namespace Pebblefen::Tutorial {

namespace {

// Covers both an unset finder and one that finds nothing; callers only have to test the result for
// null.
Engine::GameObject* Found(ObjectFinder* finder, const char* action) {
    auto* object = finder ? finder->GetObject() : nullptr;
    if (!object) Engine::Log::Warning(std::string("TutorialAction ") + action + ": no object found, nothing done");
    return object;
}

}  // namespace

Async::Task<void> ActivateAction::Invoke() {
    if (auto* object = Found(finder_.get(), "Activate")) object->SetActive(isActive_);
    co_return;
}

Async::Task<void> MoveObjectAction::Invoke() {
    // The position is asked only once there is an object to move, so an error from the position
    // finder cannot arise when the object is missing.
    if (auto* object = Found(objectFinder_.get(), "MoveObject")) {
        const auto at = positionFinder_->GetPosition();
        Engine::SetWorldPosition(*object, {at.x, at.y});
    }
    co_return;
}

Async::Task<void> DeactivateScreenAction::Invoke() {
    if (auto* object = Found(finder_.get(), "DeactivateScreen")) {
        if (auto* screen = object->GetComponent<TutorialScreen>())
            screen->DeactivateAndDestroy();
        else
            Engine::Log::Warning("TutorialAction DeactivateScreen: no tutorial screen on " + object->Name());
    }
    co_return;
}

Async::Task<void> ActivateNpcAction::Invoke() {
    if (auto* object = Found(finder_.get(), "ActivateNpc")) {
        // A missing component is logged as an error, where a missing object is only a warning;
        // neither faults the task.
        if (auto* npc = object->GetComponent<Tasks::NpcActivator>())
            npc->Activate();
        else
            Engine::Log::Error(NoActivator + object->Name());
    }
    co_return;
}

Async::Task<void> HighlightAction::Invoke() {
    // Looked up without the helper, so a missing object is passed over without a log line.
    auto* object = finder_ ? finder_->GetObject() : nullptr;
    if (object && object->GetTransform().isRect) {
        ShowTutorialHighlightSignal signal;
        signal.Target = object->SelfRef();
        signals_->Fire(signal);
    }
    co_return;
}

Async::Task<void> MovePlayerAction::Invoke() {
    // Asked before the search for the fox, so a finder's error surfaces even when no fox is
    // loaded. With several foxes only the first one found moves.
    const auto at = finder_->GetPosition();
    auto foxes = runtime_->Scenes().FindObjectsOfType<World::FoxController>();
    if (foxes.empty())
        Engine::Log::Warning("TutorialAction MovePlayer: no fox in the loaded scenes, nothing done");
    else
        foxes.front()->ForceMove({at.x, at.y});
    co_return;
}

}  // namespace Pebblefen::Tutorial
