#pragma once
// What every event introduction repeats, in one place: the conditions it waits on (the board
// screen idle with the event's button showing, an object shown or gone by its tag) and the
// parts of its steps (the pointer, the strip scrolled to the button and its highlight with the
// first picture; a picture shown, or closed by its tag). An event's pictures are screen
// templates whose address is also the tag they carry, so a step finds the picture it showed by
// that same name.
#include <memory>
#include <string>

#include "tutorial/engine/Trigger.h"

namespace Pebblefen::Framework::Ui {
class IViewDisplayManager;
}

namespace Pebblefen::Tutorial {
class Actions;
class Find;
class Triggers;
class TutorialPhase;
class TutorialStep;
}  // namespace Pebblefen::Tutorial

namespace Pebblefen::Tutorial::Definition {

class EventTutorialSteps {
public:
    using TriggerPtr = std::shared_ptr<Trigger>;

    // Pictures of an introduction lie above the board and the strip; the first is order 3.
    static constexpr int kScreenOrder = 3;
    // The dialog's overlay: black at 0.6.
    static constexpr float kDialogOverlayAlpha = 0.6f;

    EventTutorialSteps(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find, std::shared_ptr<Actions> actions,
                       std::shared_ptr<Framework::Ui::IViewDisplayManager> views);

    // No popup view is displayed (none can be without the display manager).
    TriggerPtr Idle() const;
    // The object of the tag is active; with `mayBeMissing` a missing one is simply not active,
    // without it a missing one is the finder's error.
    TriggerPtr Shown(const std::string& tag, bool mayBeMissing = true) const;
    // The object of the tag is gone or inactive.
    TriggerPtr Gone(const std::string& tag) const;
    // The board screen is idle and open and the event's button shows (the button may be missing;
    // the board screen must be in the scene).
    TriggerPtr ButtonShowing(const std::string& buttonTag) const;

    // The first step's work: the pointer at the button over the board, the strip scrolled to
    // the button, its highlight, and the first picture.
    TutorialStep& IntroduceButton(TutorialStep& step, const std::string& buttonTag,
                                  const std::string& firstScreen) const;
    // The first step of an event whose view may already be open: it starts when the button
    // shows on the idle board screen or when "<E>View" is open, and is skipped in the second
    // case; otherwise it introduces "<E>Button" with "<E>TutorialScreen1" until the view opens.
    TutorialStep& IntroduceUnlessOpen(TutorialStep& step, const std::string& eventName) const;
    // Closes the picture of that address; skipped when it is gone already.
    TutorialStep& DismissScreen(TutorialStep& step, const std::string& screen) const;
    TutorialStep& ShowScreen(TutorialStep& step, const std::string& screen, int sortingOrder) const;
    // The two steps after an introduction that closes on two pictures: "DismissScreen1" closes
    // the first picture, "TutorialScreen2" shows "<E>TutorialScreen2" above "<E>TutorialScreen3"
    // and lasts until the third is closed.
    void AddClosingPictures(TutorialPhase& phase, const std::string& eventName) const;

    Triggers& Factory() const { return *triggers_; }
    Tutorial::Find& Finders() const { return *find_; }

private:
    std::shared_ptr<Triggers> triggers_;
    std::shared_ptr<Find> find_;
    std::shared_ptr<Actions> actions_;
    std::shared_ptr<Framework::Ui::IViewDisplayManager> views_;
};

}  // namespace Pebblefen::Tutorial::Definition
