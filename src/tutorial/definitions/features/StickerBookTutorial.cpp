/*
 * Describes the sticker book tutorial as three steps: clear the way, open the book, claim a
 * sticker. Each step hands over to the next through what is on screen: no view displayed, then the
 * book's view active, then a claim, a category change or the book closing. No state is kept here
 * beyond the factories.
 */
#include "tutorial/definitions/features/StickerBookTutorial.h"

#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"
#include "tutorial/triggers/ServiceTriggers.h"

namespace Pebblefen::Tutorial {

StickerBookTutorial::StickerBookTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                         std::shared_ptr<Actions> actions)
    : triggers_(std::move(triggers)), find_(std::move(find)), actions_(std::move(actions)) {}

TutorialPhase StickerBookTutorial::Build() {
    auto& t = *triggers_;
    auto& f = *find_;
    auto& a = *actions_;
    // Offers are blocked before the wait for open views to close, so that a new offer does not
    // cover the button. The second step allows the book's view to be missing, since it may not
    // exist before it is opened; the third relies on that step having opened it. Only the third
    // step saves on completion.
    return TutorialBuilder::Phase("StickerBook")
        .Step("StickerBookActive")
        .StartedBy(t.IsObjectActive(f.ObjectByTutorialTag("StickersButton"), true))
        .TakeAction(a.BlockOffersPopup(true))
        .CompletedBy(t.IsViewNotDisplayed())
        .SkipSave()
        .EndStep()
        .Step("StickerBookTap")
        .TakeAction(a.Highlight(f.ObjectByTutorialTag("StickersButton")))
        .ShowPointer(TutorialPointerType::Screen, f.PosByTutorialTag("StickersButton"), nullptr, 0)
        .TakeAction(a.TextHint("You\u2019ve unlocked Stickers! Tap on the icon to learn more.",
                               TextHintController::Area::World, TextHintController::PositonHigh))
        .CompletedBy(t.IsObjectActive(f.ObjectByTutorialTag("StickerBookView", true), true))
        .SkipSave()
        .EndStep()
        .Step("StickerTap")
        .ShowPointer(TutorialPointerType::Screen, f.ClaimableStickerPosition(),
                     f.ObjectByTutorialTag("StickerBookView"), 0)
        .TakeAction(a.TextHint("Tap on a discovered sticker to earn a reward.", TextHintController::Area::UI,
                               TextHintController::PositonLowest))
        .CompletedBy(t.Any({t.StickerClaimed(), t.IsStickerCategoryChanged(),
                            t.IsObjectActive(f.ObjectByTutorialTag("StickerBookView"), false)}))
        .EndStep()
        .Done();
}

}  // namespace Pebblefen::Tutorial
