#pragma once
// The action factories the tutorial definitions call (actions->ShowScreen("...", 3), ...), and
// the container that gives their products the services they use. The runner stores the game
// scene's container here when it starts, before any definition builds its steps; every factory
// but DelaySeconds fails without it and creates nothing. Every call makes a new action; finders
// passed in are asked only when the action runs. Views of other features use ShowScreen too,
// outside any tutorial. One instance per game scene, owned by its container.
//
// What each action does is told in its own header under tutorial/actions/.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/RewardData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/TutorialAction.h"
#include "ui/SignalView.h"

namespace Di {
class Container;
}
namespace Engine {
class Runtime;
}

namespace Pebblefen::Tutorial {

class IFocusFinder;
class ObjectFinder;
class PositionFinder;

class Actions {
public:
    using ActionPtr = std::shared_ptr<TutorialAction>;
    using ShowViewSignal = Ui::SignalView::ShowViewSignal;

    // The game clock the waits run on (DelaySeconds is made without the container).
    using Deps = Di::Deps<Di::Optional<Engine::Runtime>>;
    explicit Actions(Di::Optional<Engine::Runtime> runtime = {});

    void Store(Di::Container& container) { container_ = &container; }
    bool HasContainer() const { return container_ != nullptr; }
    Di::Container& Container() const {
        if (!container_) throw std::logic_error("Actions: the tutorial runner has not stored its container yet");
        return *container_;
    }

    // ---- Factories ----
    // Shows or hides the shared dark overlay.
    ActionPtr ShowOverlay(bool show) const;
    // Calls `func` once per run.
    ActionPtr Function(std::function<void()> func) const;
    // Fires this very signal at every run; it does not wait for the view.
    ActionPtr ShowView(ShowViewSignal signal) const;
    // Fires what `signalFactory` returns at each run.
    ActionPtr ShowView(std::function<ShowViewSignal()> signalFactory) const;
    // Scrolls the task-card strip so that the found card is in view (the first ones: to the start).
    ActionPtr DisplayTaskCardObject(std::shared_ptr<ObjectFinder> objectFinder) const;
    // Closes the tutorial screen on the found object (nothing when there is none).
    ActionPtr DeactivateScreen(std::shared_ptr<ObjectFinder> objectFinder) const;
    // Loads the screen template at `assetPath` onto the canvas, above the game at `sortingOrder`
    // (a higher order lies on top); completes once the screen is made. The result is a
    // ShowScreenAction (tutorial/actions/ShowScreenAction.h).
    ActionPtr ShowScreen(std::string assetPath, int sortingOrder) const;
    // Cuts the found UI element out of the highlight mask; nothing for a missing or non-UI object.
    ActionPtr Highlight(std::shared_ptr<ObjectFinder> objectFinder) const;
    // Loads the cutscene scene at `assetPath` and stacks its camera; completes once stacked, and
    // faults when the scene does not load.
    ActionPtr PlayCutscene(std::string assetPath) const;
    // Sets up and restarts the board's merge prompt: type -1 means any pair; the hand shows after
    // `idleIntervalSeconds` without a merge; `producerPosition` (may be none) is where it points
    // when the prompt picks a producer.
    ActionPtr MergePrompt(bool showHand, Data::TileType type, int level, float idleIntervalSeconds,
                          std::shared_ptr<PositionFinder> producerPosition, bool includeTrapped) const;
    // The forced pair: the hand drags from the first position to the second.
    ActionPtr MergePrompt(std::shared_ptr<PositionFinder> forcedFirstPosition,
                          std::shared_ptr<PositionFinder> forcedSecondPosition) const;
    // Waits `seconds` of scaled game time. Needs no container.
    ActionPtr DelaySeconds(float seconds) const;
    // Closes the board.
    ActionPtr HideMergeArea() const;
    // Shows (or hides) the hand over the board's close button.
    ActionPtr CloseInventoryPrompt(bool visible) const;
    // Switches the move prompt on with these texts and places, or off keeping what it had.
    ActionPtr MovePrompt(bool showPrompt, std::string message, std::shared_ptr<PositionFinder> start,
                         std::shared_ptr<PositionFinder> end, float idleTimeSeconds) const;
    // Shows the text hint at `position` (one of TextHintController's positions) in `area`.
    ActionPtr TextHint(std::string message, TextHintController::Area area, Data::Float3 position) const;
    // Switches the news feed on or off in the core settings, saved at once.
    ActionPtr SetNewsAvailable(bool isEnabled) const;
    // Switches the UI's input, the player's input map and (inverted) the camera lock.
    ActionPtr SetUIInputEnabled(bool isEnabled) const;
    // Focuses the task camera on the finder's target; nothing when it has none.
    ActionPtr FocusModeActivate(std::shared_ptr<IFocusFinder> finder) const;
    // Ends any task focus.
    ActionPtr CancelFocus() const;
    // Makes `taskId` the task-card strip's active card.
    ActionPtr SetActiveTaskCard(std::string taskId) const;
    // Activates `taskId` once: saved at once, and the task views refresh; again does nothing.
    ActionPtr ActivateTask(std::string taskId) const;
    // Marks the running collection as introduced (its intro dialog played), saved at once.
    ActionPtr IntroduceActiveCollection() const;
    // Puts the found object at the finder's world position (nothing when there is no object).
    ActionPtr MoveObject(std::shared_ptr<ObjectFinder> objectFinder,
                         std::shared_ptr<PositionFinder> positionFinder) const;
    // Moves the fox there by its faded teleport; does not wait for it.
    ActionPtr MovePlayer(std::shared_ptr<PositionFinder> positionFinder) const;
    // Activates the character on the found object (logs when it has none).
    ActionPtr ActivateNpc(std::shared_ptr<ObjectFinder> objectFinder) const;
    // Adds a local entry by `name` to the social feed under `id`; a second run with the same id
    // leaves the one entry.
    ActionPtr SocialFeedEntry(std::string id, std::string name) const;
    // Grants `rewards` in the reward popup once per tutorial step and running collection, also
    // across a restart before the step is saved; none grants nothing.
    ActionPtr RewardItems(std::optional<std::vector<Data::RewardData>> rewards) const;
    // Holds offer popups back (true) or lets them show again (false).
    ActionPtr BlockOffersPopup(bool isBlocked) const;

private:
    std::shared_ptr<Engine::Runtime> runtime_;
    Di::Container* container_ = nullptr;
};

}  // namespace Pebblefen::Tutorial
