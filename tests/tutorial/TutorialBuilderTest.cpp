// Definitions as their chain of builder calls writes them: what a step holds by default and after
// each call, duplicate step names, the lazy build and the fresh phase after a reset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace {

using namespace Pebblefen::Tutorial;
using Pebblefen::Data::RgbaColor;

// A trigger switched by hand. It starts off, the opposite of a step's default start and end, so
// putting it in place of a default changes the answer.
class Flag final : public Trigger {
public:
    bool IsTriggered() override { return on; }
    bool on = false;
};

// Carries its identity in x, so a test can tell which of several finders a step kept by asking for
// the position.
class Here final : public PositionFinder {
public:
    explicit Here(float x) : x_(x) {}
    Pebblefen::Data::Float3 GetPosition() override { return {x_, 0, 0}; }

private:
    float x_;
};

// Finds no object. The builder tests store it and count it but do not ask it for anything.
class Nothing final : public ObjectFinder {
public:
    Engine::GameObject* GetObject() override { return nullptr; }
};

// Despite its name it waits for nothing: the body is a bare co_return, which makes it a coroutine
// that is done as soon as it runs.
class Wait final : public TutorialAction {
public:
    Async::Task<void> Invoke() override { co_return; }
};

struct StepCase {
    const char* label;
    // Gets a new step of a new phase and makes the builder calls under test; `check` then reads
    // the same step through a const reference.
    std::function<void(TutorialStep&)> build;
    std::function<void(const TutorialStep&)> check;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.label; }

class StepCalls : public testing::TestWithParam<StepCase> {};

// Besides the row's own check, this confirms for every row that EndStep returns the phase that
// made the step, by address and not as a copy. A chain of calls relies on that to go on with the
// same phase.
TEST_P(StepCalls, LeaveTheStepAsWritten) {
    auto phase = TutorialBuilder::Phase("Pack");
    // A reference into `phase`, so the phase must stay in place while the step is used.
    auto& step = phase.Step("One");
    GetParam().build(step);
    EXPECT_EQ(&step.EndStep(), &phase);
    GetParam().check(step);
}

// Differs from both the empty overlay and the default dialog overlay, so a colour taken from the
// wrong call shows.
const RgbaColor kRed{1, 0, 0, 1};

// The generator at the end makes each label part of the test's name. Labels must therefore be
// unique and consist of letters, digits or underscores, with no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepCalls,
    testing::Values(StepCase{"StepAloneStartsAtOnceCompletesAtOnceNeverSkips", [](TutorialStep&) {},
                             [](const TutorialStep& s) {
                                 // With no triggers written, a step starts and completes at the
                                 // first question and does not skip, so a step that holds only
                                 // actions passes straight through.
                                 EXPECT_TRUE(s.IsStarted());
                                 EXPECT_TRUE(s.IsCompleted());
                                 EXPECT_FALSE(s.IsSkipped());
                                 EXPECT_TRUE(s.IsPopupAllowed());
                                 EXPECT_FALSE(s.SkipSaving());
                                 EXPECT_FALSE(s.ClearGuideText());
                                 EXPECT_EQ(s.TutorialGuideText(), "");
                                 EXPECT_EQ(s.DialogName(), "");
                                 // Fully transparent while there is no dialog. A dialog given
                                 // without a colour gets a different default, checked two rows
                                 // below.
                                 EXPECT_EQ(s.DialogOverlayColor(), (RgbaColor{0, 0, 0, 0}));
                                 EXPECT_TRUE(s.Actions().empty());
                                 EXPECT_TRUE(s.Pointers().empty());
                                 EXPECT_TRUE(s.Blocked().empty());
                                 EXPECT_FALSE(s.SnapCameraTo());
                             }},
                    StepCase{"TriggersReplaceTheDefaults",
                             [](TutorialStep& s) {
                                 // One switched-off trigger serves as both start and end. Both
                                 // defaults answer true, so two false answers prove that both were
                                 // replaced.
                                 auto off = std::make_shared<Flag>();
                                 s.StartedBy(off).CompletedBy(off).SkippedBy(std::make_shared<AlwaysTrigger>());
                             },
                             [](const TutorialStep& s) {
                                 EXPECT_FALSE(s.IsStarted());
                                 EXPECT_FALSE(s.IsCompleted());
                                 EXPECT_TRUE(s.IsSkipped());
                                 EXPECT_EQ(s.StartTrigger(), s.EndTrigger()) << "one trigger may serve twice";
                             }},
                    StepCase{"DialogAloneTakesTheDefaultOverlay",
                             [](TutorialStep& s) { s.PlayDialog("Intro", kRed).PlayDialog("Welcome"); },
                             [](const TutorialStep& s) {
                                 EXPECT_EQ(s.DialogName(), "Welcome");
                                 // The second call sets the colour again to half-transparent
                                 // black; the red of the first call does not carry over along with
                                 // the replaced name.
                                 EXPECT_EQ(s.DialogOverlayColor(), (RgbaColor{0, 0, 0, 0.5f}));
                             }},
                    StepCase{"DialogWithAColour", [](TutorialStep& s) { s.PlayDialog("Intro", kRed); },
                             [](const TutorialStep& s) { EXPECT_EQ(s.DialogOverlayColor(), kRed); }},
                    StepCase{"ClearGuideThenTextKeepsBoth",
                             [](TutorialStep& s) { s.ClearGuide().GuideText("Tap the board"); },
                             [](const TutorialStep& s) {
                                 // Text set after the clear leaves the flag on, so the step both
                                 // clears the old guide and brings its own text.
                                 EXPECT_TRUE(s.ClearGuideText());
                                 EXPECT_EQ(s.TutorialGuideText(), "Tap the board");
                             }},
                    StepCase{"TextThenClearGuideEmptiesTheText",
                             [](TutorialStep& s) { s.GuideText("Tap").ClearGuide(); },
                             [](const TutorialStep& s) {
                                 // The order matters: clearing last also drops the text written
                                 // before it, while the flag ends up on in both rows.
                                 EXPECT_TRUE(s.ClearGuideText());
                                 EXPECT_EQ(s.TutorialGuideText(), "");
                             }},
                    StepCase{"ActionsPointersAndBlocksAddInCallOrder",
                             [](TutorialStep& s) {
                                 s.TakeAction(std::make_shared<Wait>()).TakeAction(std::make_shared<Wait>());
                                 // The two pointers differ in type, position, parent and delay, so
                                 // swapped or merged entries would show in the check.
                                 s.ShowPointer(TutorialPointerType::World, std::make_shared<Here>(1), nullptr, 0)
                                     .ShowPointer(TutorialPointerType::Screen, std::make_shared<Here>(2),
                                                  std::make_shared<Nothing>(), 1.5f);
                                 s.Block(std::make_shared<Nothing>()).Block(std::make_shared<Nothing>());
                             },
                             [](const TutorialStep& s) {
                                 EXPECT_EQ(s.Actions().size(), 2u);
                                 // Asserted before indexing. The positions 1 and 2 given above,
                                 // and the types with them, must come back in call order.
                                 ASSERT_EQ(s.Pointers().size(), 2u);
                                 EXPECT_EQ(s.Pointers()[0].Type, TutorialPointerType::World);
                                 EXPECT_EQ(s.Pointers()[0].PositionFinder->GetPosition().x, 1);
                                 // A null parent finder is kept as null and is not replaced by a
                                 // default.
                                 EXPECT_FALSE(s.Pointers()[0].ParentFinder);
                                 EXPECT_EQ(s.Pointers()[1].Type, TutorialPointerType::Screen);
                                 EXPECT_TRUE(s.Pointers()[1].ParentFinder);
                                 EXPECT_FLOAT_EQ(s.Pointers()[1].Delay, 1.5f);
                                 EXPECT_EQ(s.Blocked().size(), 2u);
                             }},
                    StepCase{"SingleValuesAreReplaced",
                             [](TutorialStep& s) {
                                 // Unlike the lists in the row above, a second SnapCamera takes
                                 // the place of the first, so x must be 7 and not 1.
                                 s.SnapCamera(std::make_shared<Here>(1)).SnapCamera(std::make_shared<Here>(7));
                                 s.AllowPopups(false).SkipSave();
                             },
                             [](const TutorialStep& s) {
                                 EXPECT_EQ(s.SnapCameraTo()->GetPosition().x, 7);
                                 EXPECT_FALSE(s.IsPopupAllowed());
                                 EXPECT_TRUE(s.SkipSaving());
                             }}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(TutorialBuilder, APhaseRunsItsStepsInOrderAndKeepsItsBackReferencesWhenBuilt) {
    // The whole chain works on a temporary phase that is gone after this statement. Steps refer
    // back to their phase, so those references must end up pointing at the variable declared here.
    TutorialPhase phase =
        TutorialBuilder::Phase("Pack").AllowPopups(false).Step("A").EndStep().Step("B").GuideText("b").EndStep().Done();
    EXPECT_EQ(phase.Name(), "Pack");
    EXPECT_FALSE(phase.IsPopupAllowed());
    ASSERT_EQ(phase.StepCount(), 2u);
    EXPECT_EQ(phase.StepAt(0).Name(), "A");
    // Indexes count from 0, so B is 1. A name that is not there gives -1, which callers must test
    // for before they use it as an index.
    EXPECT_EQ(phase.IndexOf("B"), 1);
    EXPECT_EQ(phase.IndexOf("C"), -1);
    EXPECT_EQ(&phase.StepAt(1).EndStep(), &phase) << "the built phase, not the builder's temporary";
    // The default is to allow popups, so the false above comes from the call in the chain.
    EXPECT_TRUE(TutorialBuilder::Phase("X").IsPopupAllowed());
}

TEST(TutorialBuilder, ADuplicateStepNameIsAnErrorNamingIt) {
    auto phase = TutorialBuilder::Phase("Pack");
    phase.Step("Same").EndStep();
    // Caught by hand and not with EXPECT_THROW because the message is checked as well: it has to
    // name the repeated step. FAIL is reached only when nothing is thrown.
    try {
        phase.Step("Same");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Tutorial phase already contains a step named Same");
    }
    // The refused step must not be left half added; the phase still holds just the first one.
    EXPECT_EQ(phase.StepCount(), 1u);
}

class Counting final : public TutorialDefinition {
public:
    int Version() const override { return 2; }
    // Counts the attempts and not the successes, since Build raises it before anything can throw.
    int builds = 0;
    // Makes the next Build fail on a repeated step name. It is read at each build, so a test can
    // switch the failure off and try again.
    bool duplicate = false;

protected:
    TutorialPhase Build() override {
        ++builds;
        auto phase = TutorialBuilder::Phase("Counting");
        phase.Step("A").EndStep();
        if (duplicate) phase.Step("A");
        return phase.Done();
    }
};

// Overrides nothing but Build, so the values it reports are those of the base class.
class Plain final : public TutorialDefinition {
protected:
    TutorialPhase Build() override { return TutorialBuilder::Phase("Plain").Step("A").EndStep().Done(); }
};

TEST(TutorialDefinition, TheBaseIsVersionOnePriorityZeroAndNotRepeatable) {
    Plain plain;
    EXPECT_EQ(plain.Version(), 1);
    EXPECT_EQ(plain.Priority(), 0);
    EXPECT_FALSE(plain.IsRepeatable());
}

// Follows the count through the definition's life: 0 after construction, 1 after the name is asked
// twice, still 1 after the reset, and 2 once the phase is asked for again.
TEST(TutorialDefinition, AskingTheNameBuildsOnceAndAResetBuildsNewSteps) {
    Counting d;
    EXPECT_EQ(d.builds, 0);
    EXPECT_EQ(d.Name(), "Counting");
    EXPECT_EQ(d.Name(), "Counting");
    EXPECT_EQ(d.builds, 1);
    const TutorialStep* first = &d.Phase().StepAt(0);
    const Trigger* trigger = first->StartTrigger().get();
    // Drops the built phase, so references into it must not be used from here on.
    d.ResetForReplay();
    EXPECT_EQ(d.builds, 1) << "the reset builds nothing by itself";
    EXPECT_EQ(d.Phase().StepAt(0).Name(), "A");
    EXPECT_EQ(d.builds, 2);
    EXPECT_NE(d.Phase().StepAt(0).StartTrigger().get(), trigger);
}

TEST(TutorialDefinition, ABuildThatFailsReachesTheAskerAndLeavesThePhaseUnbuilt) {
    Counting d;
    d.duplicate = true;
    // The error comes out of an innocent-looking getter, because asking for the name is what
    // triggers the build.
    EXPECT_THROW(d.Name(), std::invalid_argument);
    d.duplicate = false;
    EXPECT_EQ(d.Name(), "Counting");
    // One failed attempt and one good one. A failed build that was remembered as built would leave
    // the count at 1.
    EXPECT_EQ(d.builds, 2);
}

TEST(TutorialFactories, NeverIsOneInstanceThatNeverAnswersTrueAndNoContainerIsAnError) {
    Triggers triggers;
    // Both calls return the same shared trigger, so comparing the pointers is enough.
    EXPECT_EQ(triggers.Never(), triggers.Never());
    EXPECT_FALSE(triggers.Never()->IsTriggered());
    EXPECT_FALSE(triggers.HasContainer());
    EXPECT_THROW(triggers.Container(), std::logic_error);
    auto phase = TutorialBuilder::Phase("P");
    auto& a = phase.Step("A");
    auto& b = phase.Step("B");
    // The contrast to Never: two steps left at their defaults do not share a skip trigger, so the
    // pointers differ.
    EXPECT_NE(a.SkipTrigger(), b.SkipTrigger()) << "each step built without a skip condition has its own";
    // The shared trigger may replace a step's own one, and the step still reports that it is not
    // skipped.
    b.SkippedBy(triggers.Never());
    EXPECT_FALSE(b.IsSkipped());
}

// Here overrides GetPosition alone, so this shows what the base class answers for a finder that
// has no screen point: an empty result and not some default point.
TEST(TutorialFactories, APositionFinderWithoutAScreenPointGivesNone) {
    Here here(3);
    EXPECT_FALSE(here.GetScreenPosition(here.GetPosition()));
}

}  // namespace
