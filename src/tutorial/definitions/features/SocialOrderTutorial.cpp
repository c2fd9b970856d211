/*
 * Describes the tutorial for friends' orders as two steps. The first leads the player to the tip
 * jar and ends when its event view opens; the second shows two explanatory screens. The view
 * display manager is used only in the start condition, through a predicate evaluated while the
 * tutorial waits.
 */
#include "tutorial/definitions/features/SocialOrderTutorial.h"

#include "framework/ui/IViewDisplayManager.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"

namespace Pebblefen::Tutorial {

SocialOrderTutorial::SocialOrderTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                         std::shared_ptr<Actions> actions,
                                         std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager)
    : triggers_(std::move(triggers)),
      find_(std::move(find)),
      actions_(std::move(actions)),
      viewDisplayManager_(std::move(viewDisplayManager)) {}

TutorialPhase SocialOrderTutorial::Build() {
    auto& t = *triggers_;
    auto& f = *find_;
    auto& a = *actions_;
    // All three start conditions must hold together, so an open popup delays the pointer even when
    // the board and the jar are ready. The jar's card is brought into view before it is
    // highlighted. The event view and the last screen are looked up with the flag that allows a
    // missing object, as they may not exist yet or may already be gone. Closing the first screen
    // does not finish the second step, because its completion watches only the orders screen.
    return TutorialBuilder::Phase("SocialOrder")
        .Step("SocialOrdersActive")
        .StartedBy(t.All({t.Predicate([this] { return viewDisplayManager_->NothingDisplayed(); }),
                          t.IsObjectActive(f.ObjectByTutorialTag("MergeArea"), true),
                          t.IsObjectActive(f.ObjectByTutorialTag("TipJar"), true)}))
        .ShowPointer(TutorialPointerType::Screen, f.PosByTutorialTag("TipJar"), f.ObjectByTutorialTag("MergeArea"), 0)
        .TakeAction(a.DisplayTaskCardObject(f.ObjectByTutorialTag("TipJar")))
        .TakeAction(a.Highlight(f.ObjectByTutorialTag("TipJar")))
        .TakeAction(a.TextHint("A friend has come to visit your cafe! Tap here to learn more!",
                               TextHintController::Area::MergeArea, TextHintController::PositonHigh))
        .CompletedBy(t.IsObjectActive(f.ObjectByTutorialTag("TipJarEventView", true), true))
        .EndStep()
        .Step("SocialCustomersOverview")
        .TakeAction(a.ShowScreen("TutorialScreen_SocialCustomers", 3))
        .TakeAction(a.ShowScreen("TutorialScreen_SocialOrders", 2))
        .CompletedBy(t.IsObjectActive(f.ObjectByTutorialTag("TutorialScreen_SocialOrders", true), false))
        .EndStep()
        .Done();
}

}  // namespace Pebblefen::Tutorial
