/*
 * Implements the short forms that island tutorials are written in. Finder helpers turn tags into
 * objects or positions, trigger helpers turn them into conditions, and step helpers add actions to
 * the step passed in. Step helpers return a step reference, so they can be nested or chained; in a
 * nest the innermost acts first. The larger shapes are built from the smaller helpers, so a change
 * to Point or Merge reaches all the shapes that use it.
 */
#include "tutorial/definitions/island/IslandTutorial.h"

#include "tasks/npc/NpcWander.h"
#include "tutorial/actions/ObjectActions.h"
#include "tutorial/engine/TutorialPointerType.h"

namespace Pebblefen::Tutorial::Island {

IslandTutorial::IslandTutorial(std::shared_ptr<Triggers> triggersIn, std::shared_ptr<Actions> actionsIn,
                               std::shared_ptr<Find> findIn)
    : triggers_(std::move(triggersIn)), actions_(std::move(actionsIn)), find_(std::move(findIn)) {}

IslandTutorial::ObjectPtr IslandTutorial::Tag(const std::string& tag) const { return find_->ObjectByTutorialTag(tag); }

IslandTutorial::PositionPtr IslandTutorial::Pos(const std::string& tag) const { return find_->PosByTutorialTag(tag); }

IslandTutorial::TriggerPtr IslandTutorial::Active(const std::string& tag) const {
    return triggers_->IsObjectActive(Tag(tag), true);
}

IslandTutorial::TriggerPtr IslandTutorial::Inactive(const std::string& tag) const {
    return triggers_->IsObjectActive(Tag(tag), false);
}

// Differs from Inactive only in the lookup, which allows the object to be missing. That suits
// views that are destroyed on closing.
IslandTutorial::TriggerPtr IslandTutorial::Closed(const std::string& tag) const {
    return triggers_->IsObjectActive(find_->ObjectByTutorialTag(tag, true), false);
}

IslandTutorial::TriggerPtr IslandTutorial::Done(const std::string& taskId) const {
    return triggers_->TaskComplete(taskId);
}

// The fixed true makes the count a minimum: Grid(type, 2, 1) holds with one such tile and also
// with three.
IslandTutorial::TriggerPtr IslandTutorial::Grid(TileType type, int level, int count) const {
    return triggers_->GridContains(type, level, true, count);
}

IslandTutorial::TriggerPtr IslandTutorial::Maps(int balance) const {
    return triggers_->CurrencyBalance(Data::CurrencyType::Maps, balance);
}

IslandTutorial::TriggerPtr IslandTutorial::InWorld(const std::string& island) const {
    return triggers_->IsWorld(island);
}

IslandTutorial::TriggerPtr IslandTutorial::Any(std::vector<TriggerPtr> list) const {
    return triggers_->Any(std::move(list));
}

IslandTutorial::TriggerPtr IslandTutorial::All(std::vector<TriggerPtr> list) const {
    return triggers_->All(std::move(list));
}

// Static because it needs none of the factories; the finders are built by the caller and moved
// into the step.
TutorialStep& IslandTutorial::Point(TutorialStep& step, PositionPtr at, ObjectPtr over, float delay) {
    return step.ShowPointer(TutorialPointerType::Screen, std::move(at), std::move(over), delay);
}

TutorialStep& IslandTutorial::Hint(TutorialStep& step, std::string text, Area area, Data::Float3 position) const {
    return step.TakeAction(actions_->TextHint(std::move(text), area, position));
}

TutorialStep& IslandTutorial::Highlight(TutorialStep& step, const std::string& tag) const {
    return step.TakeAction(actions_->Highlight(Tag(tag)));
}

TutorialStep& IslandTutorial::Wait(TutorialStep& step, float seconds) const {
    return step.TakeAction(actions_->DelaySeconds(seconds));
}

TutorialStep& IslandTutorial::UiInput(TutorialStep& step, bool enabled) const {
    return step.TakeAction(actions_->SetUIInputEnabled(enabled));
}

TutorialStep& IslandTutorial::FocusTask(TutorialStep& step, const std::string& taskId) const {
    return step.TakeAction(actions_->FocusModeActivate(find_->FocusByTaskId(taskId)));
}

// Creates the action directly instead of going through the factory. The tag is looked up without
// allowing a missing object.
TutorialStep& IslandTutorial::Activate(TutorialStep& step, const std::string& tag, bool active) const {
    return step.TakeAction(std::make_shared<ActivateAction>(Tag(tag), active));
}

// The first argument, true, asks for the hand; HandOffMerge and QuietOreMerge pass false there.
TutorialStep& IslandTutorial::Merge(TutorialStep& step, TileType type, int level, float idle, PositionPtr from) const {
    return step.TakeAction(actions_->MergePrompt(true, type, level, idle, std::move(from), true));
}

// Names no tile type and no producer, and waits ten seconds, so the prompt is not tied to one
// item.
TutorialStep& IslandTutorial::HandOffMerge(TutorialStep& step) const {
    return step.TakeAction(actions_->MergePrompt(false, TileType::None, 0, 10, nullptr, true));
}

// Same values as HandOffMerge except for the type, so the two should be kept in step.
TutorialStep& IslandTutorial::QuietOreMerge(TutorialStep& step) const {
    return step.TakeAction(actions_->MergePrompt(false, TileType::Ore, 0, 10, nullptr, true));
}

IslandTutorial::PositionPtr IslandTutorial::TileOf(TileType type) const { return find_->TileByType(type, 0); }

// Completion also accepts the finished task, here and in the other shapes that take a task id.
// Without it, a player who has already done the task would be held at a pointer that no longer
// matters.
TutorialStep& IslandTutorial::OpenBoard(TutorialStep& step, const std::string& taskId, float delay) const {
    return Point(step, Pos("Inventory"), nullptr, delay).CompletedBy(Any({Active("MergeArea"), Done(taskId)}));
}

// The same type and level go to the prompt and to the completion test. For level 3 the step ends
// when one level 3 tile of that type is on the board, whether or not it came from the prompted
// merge.
TutorialStep& IslandTutorial::MergeStep(TutorialStep& step, TileType type, int level, float idle,
                                        const std::string& taskId, PositionPtr from) const {
    return Merge(step, type, level, idle, std::move(from)).CompletedBy(Any({Grid(type, level, 1), Done(taskId)}));
}

// Sets no completion condition, unlike MergeStep, so the step does not wait for a merge.
TutorialStep& IslandTutorial::KeepMerging(TutorialStep& step) const { return Merge(step, TileType::None, 0, 10); }

// The hand is turned off before the pointer is added, so the two do not compete for attention. The
// go button is both the target and the object whose visibility the pointer follows.
TutorialStep& IslandTutorial::CloseBoard(TutorialStep& step, const std::string& taskId, float delay) const {
    return Point(HandOffMerge(step), Pos("GoButton"), Tag("GoButton"), delay)
        .CompletedBy(Any({Inactive("MergeArea"), Done(taskId)}));
}

TutorialStep& IslandTutorial::OpenTask(TutorialStep& step, const std::string& taskId, float delay) const {
    return Point(step, find_->TaskButtonPos(taskId), nullptr, delay)
        .CompletedBy(Any({Active("TaskView"), Done(taskId)}));
}

// The task is the only way to complete this step: closing the task view hides the pointer but does
// not move the tutorial on.
TutorialStep& IslandTutorial::CompleteTask(TutorialStep& step, const std::string& taskId, float delay) const {
    return Point(step, Pos("CompleteTaskButton"), Tag("TaskView"), delay).CompletedBy(Done(taskId));
}

// The circle is switched on here and also serves as the area the player must reach, so its tag
// must belong to an object with a renderer. The step leaves the circle, focus and guide text in
// place; a later Arrive with the same circle tag clears them.
TutorialStep& IslandTutorial::WalkTo(TutorialStep& step, std::string guide, const std::string& npcTag,
                                     const std::string& circleTag) const {
    step.GuideText(std::move(guide));
    step.TakeAction(actions_->FocusModeActivate(find_->FocusByTutorialTag<Tasks::NpcWander>(npcTag)));
    return Activate(step, circleTag, true)
        .CompletedBy(triggers_->IsPlayerOnObject(find_->RendererByTutorialTag(circleTag)));
}

// Undoes WalkTo and so must get the same circle tag; another tag would leave the first circle
// showing. It sets no completion, which is left to the caller.
TutorialStep& IslandTutorial::Arrive(TutorialStep& step, const std::string& circleTag) const {
    Activate(step, circleTag, false);
    step.TakeAction(actions_->CancelFocus());
    step.ClearGuide();
    return step.TakeAction(actions_->HideMergeArea());
}

// The address doubles as the tutorial tag in the completion test, so the screen's object must
// carry a tag equal to its address. As Closed accepts a missing object, a different tag would
// count as already closed.
TutorialStep& IslandTutorial::Screen(TutorialStep& step, const std::string& address) const {
    return step.TakeAction(actions_->ShowScreen(address, 2)).CompletedBy(Closed(address));
}

}  // namespace Pebblefen::Tutorial::Island
