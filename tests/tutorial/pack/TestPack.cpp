/*
 * Gives the test doubles their behaviour and lays out the phases that use them. The doubles share
 * one Switches object, so flipping a switch, an object or an error there changes what an already
 * built step sees on its next call, and Count writes its runs back to the same place. Each Build
 * chains steps on TutorialBuilder with triggers, actions and finders from PackDefinition's
 * helpers.
 */
#include "tutorial/pack/TestPack.h"

#include <stdexcept>

#include "tutorial/engine/LiveTutorials.h"
#include "tutorial/engine/TutorialBuilder.h"

namespace TutorialPack {

using Pebblefen::Tutorial::TutorialBuilder;
using Pebblefen::Tutorial::TutorialPhase;
using Pebblefen::Tutorial::TutorialPointerType;

// The error flag is read before the switch, so a failing trigger throws even while it is on. The
// count test keeps operator[] from adding an entry for a name no test has set.
bool Switch::IsTriggered() {
    if (s_->fail.count(name_) && s_->fail[name_]) throw std::runtime_error("trigger " + name_ + " failed");
    return s_->Is(name_);
}

Async::Task<void> Count::Invoke() {
    // Recorded before the error check, so a run that fails still shows in both runs and order.
    ++s_->runs[name_];
    s_->order.push_back(name_);
    if (s_->fail.count(name_) && s_->fail[name_]) throw std::runtime_error("action " + name_ + " failed");
    // Makes this a coroutine, so an error raised above goes to the task's promise.
    co_return;
}

// A name without an entry gives null, the same as an entry that holds null.
Engine::GameObject* Named::GetObject() {
    if (s_->fail.count(name_) && s_->fail[name_]) throw std::runtime_error("finder " + name_ + " failed");
    auto it = s_->objects.find(name_);
    return it == s_->objects.end() ? nullptr : it->second;
}

Pebblefen::Data::Float3 Spot::GetPosition() {
    if (s_->fail.count(name_) && s_->fail[name_]) throw std::runtime_error("finder " + name_ + " failed");
    return {x_, 2, 0};
}

// Depends on the argument alone, not on x_ or the error flag: At("Board", 4) stands at {4, 2, 0},
// which maps to {40, 20}.
std::optional<Pebblefen::Data::Float2> Spot::GetScreenPosition(Pebblefen::Data::Float3 world) {
    return Pebblefen::Data::Float2{world.x * 10, world.y * 10};
}

// Shares its phase name and start switch with IntroV2. The action names differ, so the counts tell
// which version ran.
TutorialPhase IntroV1::Build() {
    return TutorialBuilder::Phase("Intro")
        .Step("OldWelcome")
        .StartedBy(On("IntroReady"))
        .TakeAction(Act("OldWelcome"))
        .EndStep()
        .Step("OldEnd")
        .TakeAction(Act("OldEnd"))
        .EndStep()
        .Done();
}

TutorialPhase IntroV2::Build() {
    return TutorialBuilder::Phase("Intro")
        .AllowPopups(false)
        .Step("Welcome")
        .StartedBy(On("IntroReady"))
        .PlayDialog("IntroWelcome")
        .AllowPopups(false)
        .TakeAction(Act("Welcome"))
        .EndStep()
        .Step("OpenBoard")
        .Block(Object("Shop"))
        .Block(Object("Missing"))
        .Block(Object("Bare"))
        .Block(Object("Crate"))
        .GuideText("Tap the board")
        .SnapCamera(At("View", 4))
        .ShowPointer(TutorialPointerType::Screen, At("Board", 4), Object("Hud"), 0.5f)
        .ShowPointer(TutorialPointerType::None, At("Board", 4), nullptr, 0)
        .TakeAction(Act("OpenBoard"))
        .CompletedBy(On("BoardOpen"))
        .AllowPopups(false)
        .EndStep()
        .Step("VisitShop")
        .SkippedBy(On("SkipShop"))
        .TakeAction(Act("VisitShop"))
        .AllowPopups(false)
        .EndStep()
        .Step("Done")
        .ClearGuide()
        .TakeAction(Act("Done"))
        .EndStep()
        .Done();
}

TutorialPhase Garden::Build() {
    return TutorialBuilder::Phase("Garden")
        .Step("Plant")
        .StartedBy(On("GardenReady"))
        .TakeAction(Act("Plant"))
        .EndStep()
        .Done();
}

// Reading a switch does not clear it, so "RepeatReady" keeps the start trigger true until a test
// turns it off.
TutorialPhase Repeat::Build() {
    return TutorialBuilder::Phase("Repeat")
        .Step("First")
        .StartedBy(On("RepeatReady"))
        .TakeAction(Act("First"))
        .EndStep()
        .Step("Second")
        .CompletedBy(On("RepeatDone"))
        .TakeAction(Act("Second"))
        .EndStep()
        .Done();
}

TutorialPhase Saving::Build() {
    return TutorialBuilder::Phase("Saving")
        .Step("One")
        .StartedBy(On("SavingReady"))
        .TakeAction(Act("One"))
        .EndStep()
        .Step("Two")
        .SkipSave()
        .TakeAction(Act("Two"))
        .EndStep()
        .Step("Three")
        .TakeAction(Act("Three"))
        .EndStep()
        .Step("Four")
        .TakeAction(Act("Four"))
        .EndStep()
        .Done();
}

// The pack as a live set of its own group, in this order.
PF_ACTIVE_TUTORIAL(kGroup, IntroV1);
PF_ACTIVE_TUTORIAL(kGroup, IntroV2);
PF_ACTIVE_TUTORIAL(kGroup, Garden);
PF_ACTIVE_TUTORIAL(kGroup, Repeat);

}  // namespace TutorialPack
