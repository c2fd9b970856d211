/*
 * Decides whether a collection event is new to the player and builds the phase that introduces it.
 * IsNewCollectionActive is the first step's start condition; after that the steps pass control on
 * through views opening and closing, touches and one flag, isIntroViewClosed_, which the start
 * popup's close callback sets. Offers and UI input are blocked along the way, and later steps
 * release them.
 */
#include "tutorial/definitions/features/CollectionsTutorial.h"

#include <climits>
#include <vector>

#include "data/RewardData.h"
#include "data/records/CollectionState.h"
#include "framework/data/ISaveManager.h"
#include "tutorial/definitions/features/ICollectionsIntro.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"
#include "tutorial/triggers/InputTrigger.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"

namespace Pebblefen::Tutorial {

CollectionsTutorial::CollectionsTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                         std::shared_ptr<Actions> actions,
                                         std::shared_ptr<ICollectionsIntro> collections,
                                         std::shared_ptr<CollectionRecord> collectionsState)
    : triggers_(std::move(triggers)),
      find_(std::move(find)),
      actions_(std::move(actions)),
      collections_(std::move(collections)),
      collectionsState_(std::move(collectionsState)) {}

// Three gates in order: the collections must be introduced, an event instance must be active, and
// that instance must not be recorded yet. A record without any set counts as nothing introduced.
// With instance "B" active, a set holding only "A" gives true, and one holding "B" gives false.
bool CollectionsTutorial::IsNewCollectionActive() const {
    if (!collections_->IsIntroduced()) return false;
    const auto& state = collectionsState_->Data();
    if (!state.ActiveEventInstance) return false;
    return !state.IntroducedCollections || !state.IntroducedCollections->contains(*state.ActiveEventInstance);
}

// The predicates and the popup's callback capture `this`, so this object has to outlive the phase
// it returns.
TutorialPhase CollectionsTutorial::Build() {
    // The tutorial is repeatable, so the flag is cleared on each build; left true from an earlier
    // run, it would complete the intro step without waiting for the new popup to close.
    isIntroViewClosed_ = false;
    auto& t = *triggers_;
    auto& f = *find_;
    auto& a = *actions_;
    // Each call makes a fresh trigger, one for the dialog step and one for the tap step. A popup
    // missing from the scene counts as closed.
    auto popupClosed = [&f, &t] {
        return t.IsObjectActive(f.ObjectByTutorialTag("CollectionsPopupView", true), false);
    };
    // Handed to ShowView as a function, so the title, icon and background are read when it is
    // called, not while the phase is built. OnClose is the one place that sets the flag the step
    // waits for, and a click on the overlay does not close the view.
    auto introPopup = [this] {
        const auto popup = collections_->CurrentStartPopup();
        CollectionsPopupViewData data{.Title = popup.Title,
                                      .Caption1 = "Help Diveva piece her memories back together!",
                                      .Caption2 = "Collect  memory shards!",
                                      .ButtonText = "START!",
                                      .Icon = popup.StartIcon,
                                      .Bg = popup.StartBg,
                                      .OnClose = [this] { isIntroViewClosed_ = true; }};
        return Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Named(popup.ViewName),
                                              .PrefabName = popup.PrefabName,
                                              .Data = std::move(data),
                                              .OverlayClickClosesView = false,
                                              .Priority = INT_MIN};
    };
    // One pack per call; the reward step calls it with 0, 1 and 2, so the player gets three packs
    // of different levels.
    auto crystalBall = [](int level) {
        Data::RewardData r;
        r.Type = Data::RewardType::CardPack;
        r.Value = "PackCrystalBall";
        r.Quantity = 1;
        r.Level = level;
        return r;
    };
    // Ends the first step only once no view is displayed, after offers are blocked, so the start
    // popup waits for open views to close.
    auto noPopups = [&t] { return t.IsViewNotDisplayed(); };
    // Some steps undo what earlier ones did, so they must stay in pairs. Offers are blocked in the
    // first step and released in the last; UI input is turned off with each of the two messages
    // and on again in the step after it. The two screens have orders 3 and 2, and the lower one
    // closing ends their step. The message after the reward waits until MultiRewardView is gone.
    // Only the screens step and the reward step leave out SkipSave.
    return TutorialBuilder::Phase("Collections")
        .Step("CollectionsActive")
        .StartedBy(t.Predicate([this] { return IsNewCollectionActive(); }))
        .TakeAction(a.BlockOffersPopup(true))
        .CompletedBy(noPopups())
        .SkipSave()
        .EndStep()
        .Step("CollectionsIntroScreen")
        .TakeAction(a.ShowView(introPopup))
        .CompletedBy(t.Predicate([this] { return isIntroViewClosed_; }))
        .SkipSave()
        .EndStep()
        .Step("CollectionsIntroDialog")
        .StartedBy(popupClosed())
        .PlayDialog("CollectionsIntro")
        .SkippedBy(t.Predicate([this] { return collectionsState_->Data().IntroDialogPlayed; }))
        .SkipSave()
        .EndStep()
        .Step("CollectionsTap")
        .StartedBy(popupClosed())
        .TakeAction(a.Highlight(f.ObjectByTutorialTag("CollectionsButton")))
        .ShowPointer(TutorialPointerType::Screen, f.PosByTutorialTag("CollectionsButton"), nullptr, 0)
        .TakeAction(
            a.TextHint("Tap to view the Collection", TextHintController::Area::World, TextHintController::PositonHigh))
        .CompletedBy(t.IsObjectActive(f.ObjectByTutorialTag("CollectionsListView", true), true))
        .SkipSave()
        .EndStep()
        .Step("CollectionsTutorialScreens")
        .TakeAction(a.ShowScreen("TutorialScreen_Collections_1", 3))
        .TakeAction(a.ShowScreen("TutorialScreen_Collections_2", 2))
        .CompletedBy(t.IsObjectActive(f.ObjectByTutorialTag("TutorialScreen_Collections_2", true), false))
        .EndStep()
        .Step("CrystalBallsMessage")
        .TakeAction(a.SetUIInputEnabled(false))
        .TakeAction(a.TextHint("We'll give you a few Crystal Balls to get started.", TextHintController::Area::UI,
                               TextHintController::PositonHigh))
        .CompletedBy(t.AnyTouch())
        .SkipSave()
        .EndStep()
        .Step("RewardCrystalBalls")
        .TakeAction(a.SetUIInputEnabled(true))
        .TakeAction(a.RewardItems(std::vector<Data::RewardData>{crystalBall(0), crystalBall(1), crystalBall(2)}))
        .TakeAction(a.IntroduceActiveCollection())
        .EndStep()
        .Step("GoToMergeGrid")
        .StartedBy(t.IsObjectActive(f.ObjectByTutorialTag("MultiRewardView", true), false))
        .TakeAction(a.SetUIInputEnabled(false))
        .TakeAction(a.TextHint("Open the merge grid to collect your memory shards!", TextHintController::Area::UI,
                               TextHintController::PositonHigh))
        .CompletedBy(t.AnyTouch())
        .SkipSave()
        .EndStep()
        .Step("DismissMessage")
        .TakeAction(a.SetUIInputEnabled(true))
        .TakeAction(a.BlockOffersPopup(false))
        .SkipSave()
        .EndStep()
        .Done();
}

}  // namespace Pebblefen::Tutorial
