/*
 * Answers the hints' questions by reading live game services at the moment of each call. Most of
 * these services are optional, and each query handles a missing one itself, so hints can ask
 * without checking what exists. The exception to plain reading is UiFingerWentDown, which
 * remembers the previous touch state and therefore depends on how often it is called.
 */
#include "tutorial/hints/GameHintConditions.h"

#include "board/Later.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "board/OnboardingSwitches.h"
#include "board/RewardQueueButton.h"
#include "data/DataLoader.h"
#include "data/records/MergeGridState.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/ITaggedObjects.h"
#include "tutorial/engine/ITutorialDialogs.h"
#include "tutorial/engine/TutorialConfig.h"
#include "tutorial/engine/TutorialState.h"
#include "tutorial/hints/ReturnToMergeGridHint.h"
#include "ui/CanvasSpace.h"

namespace Pebblefen::Tutorial {

// The first three services are used without null checks and must be present; the optional ones may
// leave their pointers null, which the queries test for.
GameHintConditions::GameHintConditions(
    std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Board::OnboardingSwitches> switches,
    std::shared_ptr<Data::IDataLoader> dataLoader,
    Di::Optional<Framework::Data::ISaveManager<TutorialState>> tutorialState, Di::Optional<TutorialConfig> runner,
    Di::Optional<Board::MergeArea> mergeArea, Di::Optional<Board::Later<Board::MergeGrid>> mergeGrid,
    Di::Optional<Board::Later<Board::RewardQueueButton>> rewardQueueButton,
    Di::Optional<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState,
    Di::Optional<Framework::Ui::IViewDisplayManager> views, Di::Optional<Framework::Ui::ISharedOverlayView> overlay,
    Di::Optional<ITutorialDialogs> dialogs, Di::Optional<Tasks::ITaggedObjects> tags, Di::Optional<Engine::UiSystem> ui)
    : runtime_(std::move(runtime)),
      switches_(std::move(switches)),
      dataLoader_(std::move(dataLoader)),
      tutorialState_(tutorialState.Shared()),
      runner_(runner.Shared()),
      mergeArea_(mergeArea.Shared()),
      mergeGrid_(mergeGrid.Shared()),
      rewardQueueButton_(rewardQueueButton.Shared()),
      mergeGridState_(mergeGridState.Shared()),
      views_(views.Shared()),
      overlay_(overlay.Shared()),
      dialogs_(dialogs.Shared()),
      tags_(tags.Shared()),
      ui_(ui.Shared()) {}

bool GameHintConditions::IsEnabled(std::string_view key) { return switches_->IsEnabled(key); }
bool GameHintConditions::IsInFirstArea() const { return switches_->IsInFirstArea(); }
bool GameHintConditions::IsInFirstTwoAreas() const { return switches_->IsInFirstTwoAreas(); }
bool GameHintConditions::IsInFirstThreeAreas() const { return switches_->IsInFirstThreeAreas(); }
// Locking keeps the runner alive while its flag is read; a runner already destroyed counts as no
// active step.
bool GameHintConditions::IsStepActive() const {
    const auto runner = runner_.lock();
    return runner && runner->IsStepActive;
}

bool GameHintConditions::IsNewPlayerTutorialCompleted() const {
    return tutorialState_ && tutorialState_->Data().IsTutorialPhaseCompleted(ReturnToMergeGridHint::NewPlayerPhase);
}

bool GameHintConditions::IsBoardOpen() const {
    auto* owner = mergeArea_ ? mergeArea_->Owner() : nullptr;
    return owner && owner->ActiveInHierarchy();
}

// Get() is asked on every call because the grid may not exist yet; until it does, the board counts
// as not full.
bool GameHintConditions::IsBoardFull() const {
    auto* grid = mergeGrid_ ? mergeGrid_->Get() : nullptr;
    return grid && grid->IsFull();
}

Engine::GameObject* GameHintConditions::BoardObject() const { return mergeArea_ ? mergeArea_->Owner() : nullptr; }

bool GameHintConditions::IsRewardQueueEnabled() const {
    auto* button = rewardQueueButton_ ? rewardQueueButton_->Get() : nullptr;
    return button && button->IsEnabled();
}

// Answers false when there is no saved state or no grid under the inventory key. One matching item
// is enough to end the search.
bool GameHintConditions::QueueHoldsRootProducer() const {
    if (!mergeGridState_) return false;
    const auto& grids = mergeGridState_->Data().Grids;
    auto it = grids.find(Data::MergeGridState::InventoryKey);
    if (it == grids.end()) return false;
    const auto& tiles = dataLoader_->TileConfig();
    // Items whose type has no chain in the tile configuration are skipped before IsRootProducer is
    // asked about them.
    for (const auto& item : it->second.RewardQueue)
        if (tiles.FindChain(item.Type) && tiles.IsRootProducer(item.Type)) return true;
    return false;
}

// Without a display manager this answers true, unlike the neighbouring queries, since with no
// manager there are no views to show.
bool GameHintConditions::NothingDisplayed() const { return !views_ || views_->NothingDisplayed(); }
bool GameHintConditions::IsOverlayShown() const { return overlay_ && overlay_->IsActive(); }
bool GameHintConditions::IsDialogPlaying() const { return dialogs_ && dialogs_->IsPlaying(); }

// An inactive object is still returned, with activeInHierarchy false, so the caller decides
// whether to point at it. Only an unregistered tag or a missing registry gives nullopt.
std::optional<IHintConditions::Target> GameHintConditions::Tagged(std::string_view tag) const {
    auto* object = tags_ ? tags_->FindWithTag(tag) : nullptr;
    if (!object) return std::nullopt;
    return Target{Engine::WorldPositionOf(*object), Ui::CanvasSpace::GetScreenPoint(*object),
                  object->ActiveInHierarchy()};
}

// Detects the change from no pointers down to at least one. With counts 0, 1, 1, 0, 1 on
// successive calls, only the second and the fifth can answer true; a second finger added to a held
// one does not. Each call consumes the change, so two callers sharing this object would take
// presses from each other.
bool GameHintConditions::UiFingerWentDown() {
    if (!ui_) return false;
    const auto& touches = ui_->Touch();
    const bool down = touches.PointersDown() > 0;
    const bool wentDown = down && !fingerWasDown_;
    // Stored before the early return, so that a release is recorded too; otherwise the next press
    // would not register.
    fingerWasDown_ = down;
    if (!wentDown) return false;
    const auto at = touches.FirstPosition();
    return at && ui_->IsPointerOverUi(*at);
}

double GameHintConditions::Now() const { return runtime_->GetTime().unscaledTime; }

}  // namespace Pebblefen::Tutorial
