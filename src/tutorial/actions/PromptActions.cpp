/*
 * Each action passes a step's stored settings to an object that outlives the action, and then ends
 * without waiting for the player. A missing move prompt or text hint faults the task, while a
 * missing task strip is only logged. The close-button hand has no controller: it is looked up by
 * name under the canvas on every run, and made when a showing run does not find it.
 */
#include "tutorial/actions/PromptActions.h"

#include <stdexcept>

#include "orders/cards/TaskCardView.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "tasks/ITaggedObjects.h"
#include "tutorial/finders/TagFinders.h"
#include "tutorial/pointers/MovePromptController.h"
#include "tutorial/pointers/TutorialHand.h"
#include "tutorial/pointers/TutorialPointers.h"
#include "ui/CanvasSpace.h"

namespace Pebblefen::Tutorial {

MovePromptAction::MovePromptAction(bool showPrompt, std::string message, std::shared_ptr<PositionFinder> start,
                                   std::shared_ptr<PositionFinder> end, float idleTimeSeconds,
                                   std::shared_ptr<MovePromptController> prompt)
    : showPrompt_(showPrompt),
      message_(std::move(message)),
      start_(std::move(start)),
      end_(std::move(end)),
      idleTimeSeconds_(idleTimeSeconds),
      prompt_(std::move(prompt)) {}

Async::Task<void> MovePromptAction::Invoke() {
    if (!prompt_) throw std::runtime_error("TutorialAction MovePrompt: the game has no move prompt");
    // Hiding passes null in place of both finders, even if the step was given some; the message
    // and idle time are passed either way.
    if (showPrompt_)
        prompt_->Invoke(true, message_, start_, end_, idleTimeSeconds_);
    else
        prompt_->Invoke(false, message_, nullptr, nullptr, idleTimeSeconds_);
    co_return;
}

TextHintAction::TextHintAction(std::string message, TextHintController::Area area, Data::Float3 position,
                               std::shared_ptr<TextHintController> controller)
    : message_(std::move(message)), area_(area), position_(position), controller_(std::move(controller)) {}

Async::Task<void> TextHintAction::Invoke() {
    if (!controller_) throw std::runtime_error("TutorialAction TextHint: the game has no text hint");
    controller_->Invoke(message_, area_, position_);
    co_return;
}

CloseMergeAreaAction::CloseMergeAreaAction(bool visible, std::shared_ptr<Engine::Runtime> runtime,
                                           std::shared_ptr<Tasks::ITaggedObjects> tags)
    : visible_(visible), runtime_(std::move(runtime)), tags_(std::move(tags)) {}

Async::Task<void> CloseMergeAreaAction::Invoke() {
    auto& scenes = runtime_->Scenes();
    Engine::GameObject* canvas = scenes.FindWithTag("Canvas", true);
    // Finding the hand by name lets separate actions share it: one shows it, a later one hides it,
    // and showing it twice does not make a second hand under the same canvas.
    Engine::GameObject* pointer = canvas ? canvas->Find(PointerName) : nullptr;
    // Handled before the button is looked up, so hiding works even when no button is tagged. If no
    // hand was ever made, there is nothing to do.
    if (!visible_) {
        if (pointer) {
            pointer->SetActive(false);
            if (auto* hand = pointer->GetComponent<TutorialHand>()) hand->CancelAnimation();
        }
        co_return;
    }
    // Throws before a hand is made or shown, so a missing button leaves no stray pointer on the
    // canvas.
    auto& button = FindTaggedOrThrow(tags_.get(), ButtonTag);
    if (!pointer) {
        // Made inactive, so that it does not show at the template's own place before it is moved
        // to the button.
        pointer =
            &scenes.Instantiate(TutorialHand::Template, canvas, [](Engine::GameObject& o) { o.SetActive(false); });
        pointer->SetName(PointerName);
    }
    // Without a screen point for the button the hand is still shown, at the place it already has:
    // the template's on the first run, the previous one later.
    if (auto screen = Ui::CanvasSpace::GetScreenPoint(button)) PlaceOnCanvas(*pointer, *screen);
    pointer->SetActive(true);
    if (auto* hand = pointer->GetComponent<TutorialHand>()) hand->PlayBundleTapAnimation();
}

Async::Task<void> SetActiveTaskCardAction::Invoke() {
    // With several strips loaded, only the first one found changes its card.
    auto strips = runtime_->Scenes().FindObjectsOfType<Orders::TaskCardView>();
    if (strips.empty())
        Engine::Log::Warning("TutorialAction SetActiveTaskCard: no task strip loaded, nothing done");
    else
        strips.front()->SetActiveTask(taskId_);
    co_return;
}

}  // namespace Pebblefen::Tutorial
