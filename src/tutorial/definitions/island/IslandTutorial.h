#pragma once
// The island tutorials' common ground: the factories they build with, the short forms their
// steps are written in, and the step shapes that recur through the beach, store, garden and zone
// tutorials (open the board, merge up an item, close the board, open and complete a task, walk to
// a character, show a screen). A shape fills in what it does and when it completes; the caller
// adds what its step does besides and replaces what it does otherwise (another completion, a
// skip condition), and says whether completing the step saves.
//
//   OpenBoard(phase.Step("Inventory1"), kCleanDock, 5).SkippedBy(Grid(TileType::Tools, 1, 1)).SkipSave();
//
// These tutorials make up the island set (IslandTutorialSet.h): complete, and never run.
#include <memory>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"
#include "tutorial/engine/TutorialDefinition.h"
#include "tutorial/triggers/InputTrigger.h"

namespace Pebblefen::Tutorial::Island {

class IslandTutorial : public TutorialDefinition {
public:
    using Deps = Di::Deps<Triggers, Actions, Find>;
    IslandTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Actions> actions, std::shared_ptr<Find> find);

protected:
    using TriggerPtr = std::shared_ptr<Trigger>;
    using ObjectPtr = std::shared_ptr<ObjectFinder>;
    using PositionPtr = std::shared_ptr<PositionFinder>;
    using Area = TextHintController::Area;
    using TileType = Data::TileType;

    // ---- Finders: the tagged object (which must be there), its position ----
    ObjectPtr Tag(const std::string& tag) const;
    PositionPtr Pos(const std::string& tag) const;

    // ---- Triggers ----
    // The tagged object is active / inactive; Closed also holds once the object is gone.
    TriggerPtr Active(const std::string& tag) const;
    TriggerPtr Inactive(const std::string& tag) const;
    TriggerPtr Closed(const std::string& tag) const;
    TriggerPtr Done(const std::string& taskId) const;
    // At least `count` tiles of the type and level on the board.
    TriggerPtr Grid(TileType type, int level, int count) const;
    // The map balance is exactly `balance`.
    TriggerPtr Maps(int balance) const;
    TriggerPtr InWorld(const std::string& island) const;
    TriggerPtr Any(std::vector<TriggerPtr> triggers) const;
    TriggerPtr All(std::vector<TriggerPtr> triggers) const;

    // ---- What a step does ----
    // A screen pointer at `at`, following `over`'s visibility when given, after `delay` seconds.
    static TutorialStep& Point(TutorialStep& step, PositionPtr at, ObjectPtr over = {}, float delay = 0);
    TutorialStep& Hint(TutorialStep& step, std::string text, Area area, Data::Float3 position) const;
    TutorialStep& Highlight(TutorialStep& step, const std::string& tag) const;
    TutorialStep& Wait(TutorialStep& step, float seconds) const;
    TutorialStep& UiInput(TutorialStep& step, bool enabled) const;
    TutorialStep& FocusTask(TutorialStep& step, const std::string& taskId) const;
    // The tagged object switched on or off.
    TutorialStep& Activate(TutorialStep& step, const std::string& tag, bool active) const;
    // The merge prompt's hand over a pair of the type and level after `idle` seconds without a
    // merge (any pair for None), pointing at the producer at `from` when it highlights one.
    TutorialStep& Merge(TutorialStep& step, TileType type, int level, float idle, PositionPtr from = {}) const;
    // The board's own idle prompt keeps running, without the hand.
    TutorialStep& HandOffMerge(TutorialStep& step) const;
    // The merge prompt without the hand, aimed at ore: the board is opened for tools to come.
    TutorialStep& QuietOreMerge(TutorialStep& step) const;
    // The producer tile of that type (level 0) on the board.
    PositionPtr TileOf(TileType type) const;

    // ---- The shapes ----
    // Points at the board button; complete once the board is open or the task is done.
    TutorialStep& OpenBoard(TutorialStep& step, const std::string& taskId, float delay) const;
    // Prompts merging up to the item; complete once one is on the board or the task is done.
    TutorialStep& MergeStep(TutorialStep& step, TileType type, int level, float idle, const std::string& taskId,
                            PositionPtr from = {}) const;
    // Any pair, no hand after ten idle seconds; complete at once.
    TutorialStep& KeepMerging(TutorialStep& step) const;
    // Points at the go button; complete once the board is closed or the task is done.
    TutorialStep& CloseBoard(TutorialStep& step, const std::string& taskId, float delay) const;
    // Points at the task's marker; complete once the task view is open or the task is done.
    TutorialStep& OpenTask(TutorialStep& step, const std::string& taskId, float delay) const;
    // Points at the task view's complete button; complete once the task is done.
    TutorialStep& CompleteTask(TutorialStep& step, const std::string& taskId, float delay) const;
    // Guides the avatar to a character (its walk circle switched on); complete once it stands on
    // the circle.
    TutorialStep& WalkTo(TutorialStep& step, std::string guide, const std::string& npcTag,
                         const std::string& circleTag) const;
    // The circle off, the focus and the guide text cleared, the board closed.
    TutorialStep& Arrive(TutorialStep& step, const std::string& circleTag) const;
    // A tutorial screen; complete once it has closed.
    TutorialStep& Screen(TutorialStep& step, const std::string& address) const;

    std::shared_ptr<Triggers> triggers_;
    std::shared_ptr<Actions> actions_;
    std::shared_ptr<Find> find_;
};

}  // namespace Pebblefen::Tutorial::Island
