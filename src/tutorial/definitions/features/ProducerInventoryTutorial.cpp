/*
 * Builds a three-step tutorial that leads from the storage button to the producer tab and then
 * explains dragging. The constructor gathers the slot levels from the tile config, and
 * StorageUnlocked compares the lowest with the player's level to gate the start. The automatic
 * retirement setting feeds both the start condition and the skip of each step.
 */
#include "tutorial/definitions/features/ProducerInventoryTutorial.h"

#include <algorithm>

#include "data/DataLoader.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/IViewDisplayManager.h"
#include "tutorial/definitions/features/IFeatureTutorialSettings.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/ITutorialDialogs.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"
#include "tutorial/triggers/InputTrigger.h"

namespace Pebblefen::Tutorial {

// The data loader is only read here and not kept, so the tile config must be loaded before this
// object is created; later changes to it are not seen.
ProducerInventoryTutorial::ProducerInventoryTutorial(
    std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find, std::shared_ptr<Actions> actions,
    std::shared_ptr<PlayerRecord> playerState, std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
    std::shared_ptr<IFeatureTutorialSettings> serverSettings, std::shared_ptr<ITutorialDialogs> dialogPlayer,
    const std::shared_ptr<Data::IDataLoader>& dataLoader)
    : triggers_(std::move(triggers)),
      find_(std::move(find)),
      actions_(std::move(actions)),
      playerState_(std::move(playerState)),
      viewDisplayManager_(std::move(viewDisplayManager)),
      serverSettings_(std::move(serverSettings)),
      dialogPlayer_(std::move(dialogPlayer)) {
    for (const auto& [type, levels] : dataLoader->TileConfig().Tiles) {
        // Calling back() on an empty vector is undefined, so a chain without levels has to be
        // passed over first.
        if (levels.empty()) continue;
        const auto& last = levels.back();
        // Zero or less counts as no slot. Letting a 0 in would make it the minimum, and
        // StorageUnlocked would then hold for a player of any level from -1 up. Duplicates do no
        // harm, since only the minimum is used.
        if (last.Producer && last.Producer->StorageUnlockLevel > 0)
            producerSlotUnlockLevels_.push_back(last.Producer->StorageUnlockLevel);
    }
}

bool ProducerInventoryTutorial::StorageUnlocked() const {
    // Without this check min_element would return end() and reading through it would be undefined.
    if (producerSlotUnlockLevels_.empty()) return false;
    const int first = *std::min_element(producerSlotUnlockLevels_.begin(), producerSlotUnlockLevels_.end());
    // With slot levels 12, 7 and 20, first is 7 and the tutorial may start from XpLevel 6.
    return playerState_->Data().XpLevel >= first - 1;
}

bool ProducerInventoryTutorial::IsAutomaticRetirement() const { return serverSettings_->AutomaticRetirement(); }

// This is false whenever automatic retirement is off, so in that case the start rests on the other
// branch in Build: nothing displayed and the merge area active.
bool ProducerInventoryTutorial::IsDialogDone() const {
    return IsAutomaticRetirement() && dialogPlayer_->IsComplete() && !dialogPlayer_->IsPlaying();
}

TutorialPhase ProducerInventoryTutorial::Build() {
    auto& t = *triggers_;
    auto& f = *find_;
    auto& a = *actions_;
    // The setting is asked anew at each evaluation, so the steps follow its current value. The
    // captured this means the tutorial must outlive its phase.
    auto automatic = [this] { return IsAutomaticRetirement(); };
    auto idle = t.Predicate([this] { return viewDisplayManager_->NothingDisplayed(); });
    // Each step repeats the automatic skip, and a new step needs it too if it is to stay hidden in
    // that mode. The last step ends on any touch or when the tab view goes away, so it does not
    // wait for a producer to be stored.
    return TutorialBuilder::Phase("ProducerInventoryTutorial")
        .Step("TapStorageIcon")
        .StartedBy(t.All({t.Predicate([this] { return StorageUnlocked(); }),
                          t.Any({t.Predicate([this] { return IsDialogDone(); }),
                                 t.All({idle, t.IsObjectActive(f.ObjectByTutorialTag("MergeArea"), true)})})}))
        .TakeAction(a.Highlight(f.ObjectByTutorialTag("StorageButton")))
        .ShowPointer(TutorialPointerType::Screen, f.PosByTutorialTag("StorageButton"),
                     f.ObjectByTutorialTag("MergeArea"), 0)
        .TakeAction(a.TextHint("Tap on the storage button to learn about producer storage!",
                               TextHintController::Area::MergeArea, TextHintController::PositonLow))
        .CompletedBy(t.IsObjectActive(f.ObjectByTutorialTag("MergeStorageView", true), true))
        .SkippedBy(t.Predicate(automatic))
        .SkipSave()
        .EndStep()
        .Step("TapProducerTab")
        .TakeAction(a.Highlight(f.ObjectByTutorialTag("ProducerStorageTabButton")))
        .ShowPointer(TutorialPointerType::Screen, f.PosByTutorialTag("ProducerStorageTabButton"),
                     f.ObjectByTutorialTag("MergeArea"), 0)
        .TakeAction(a.TextHint("Tap on producer storage to see what producers you can store for free!",
                               TextHintController::Area::UI, TextHintController::PositonMiddle))
        .CompletedBy(t.IsObjectActiveInHierarchy(f.ObjectByTutorialTag("ProducerStorageTabView"), true))
        .SkippedBy(t.Predicate(automatic))
        .SkipSave()
        .EndStep()
        .Step("DragProducers")
        .TakeAction(a.TextHint("Drag producers from your grid to the storage icon and they will get stored here.",
                               TextHintController::Area::UI, TextHintController::PositonMiddle))
        .CompletedBy(
            t.Any({t.IsObjectActiveInHierarchy(f.ObjectByTutorialTag("ProducerStorageTabView"), false), t.AnyTouch()}))
        .SkippedBy(t.Predicate(automatic))
        .EndStep()
        .Done();
}

}  // namespace Pebblefen::Tutorial
