// When an offer family's popup may open by itself: the table of what holds it back, and the
// session's one opening.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/IViewDisplayManager.h"
#include "platform/di/SignalBus.h"
#include "shop/OfferPopupGate.h"
#include "shop/PackSignals.h"
#include "support/FakeLifecycle.h"
#include "support/QuietLog.h"
#include "tasks/cutscene/CutsceneSignals.h"

namespace Pebblefen {
namespace {

using Refusal = Shop::OfferPopupGate::Refusal;

// Only whether something is queued matters to the gate.
class Views final : public Framework::Ui::IViewDisplayManager {
public:
    void Show(const View&) override {}
    void Hide(const View&) override {}
    void Close(const View&) override {}
    void Remove(const View&) override {}
    std::shared_ptr<Framework::Ui::IUserPromptDialogView> NewUserPromptView() override { return nullptr; }
    // The gate's question about other views comes down to this flag; a test sets up to stand for a
    // view on screen.
    bool NothingDisplayed() const override { return !up; }
    void CloseAllViews() override {}
    void HideCurrent() override {}
    void BlockViews(int) override {}
    void UnblockViews() override {}
    bool IsBlocked(const View&) const override { return false; }
    bool up = false;
};

// A gate with fakes around it, in a state where nothing holds a popup back. Each test then
// switches on just the hold it is about.
struct GateWorld {
    GateWorld() {
        TestSupport::SetLogQuiet(true);
        // The signals must be declared before Initialize(), which subscribes to them.
        bus->DeclareSignal<Shop::BlockOfferPopupSignal>().OptionalSubscriber();
        bus->DeclareSignal<Tasks::CutsceneVisibilitySignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::OfferPopupClosedSignal>().OptionalSubscriber();
        gate->Initialize();
    }
    ~GateWorld() {
        gate->Dispose();
        TestSupport::SetLogQuiet(false);
    }
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Offers");
    std::shared_ptr<Views> views = std::make_shared<Views>();
    std::shared_ptr<TestSupport::FakeLifecycle> lifecycle = std::make_shared<TestSupport::FakeLifecycle>();
    bool tutorialStep = false, boardOpen = false;
    // Declared last because its initializer uses the bus, views and lifecycle above. The probes
    // capture this and read the two flags at each question, so a test may change a flag after the
    // gate is built.
    std::shared_ptr<Shop::OfferPopupGate> gate = std::make_shared<Shop::OfferPopupGate>(
        bus, views, lifecycle,
        Shop::OfferPopupGate::Probes{[this] { return tutorialStep; }, [this] { return boardOpen; }});
};

// One row: before brings the gate into a state, and expected is its answer for "ChoiceOfferView"
// in that state.
struct Case {
    const char* name;
    std::function<void(GateWorld&)> before;
    Refusal expected;
};

class OfferPopupGateTable : public testing::TestWithParam<Case> {};

TEST_P(OfferPopupGateTable, OpensOnlyWhenNothingHoldsThePlayer) {
    GateWorld w;
    GetParam().before(w);
    // Check() may be asked repeatedly because it changes nothing. TryOpenByItself() comes last
    // since a success uses up the session's opening; it must succeed exactly when Check() gave no
    // refusal.
    EXPECT_EQ(w.gate->Check("ChoiceOfferView"), GetParam().expected)
        << Shop::OfferPopupGate::Name(w.gate->Check("ChoiceOfferView"));
    EXPECT_EQ(w.gate->TryOpenByItself("ChoiceOfferView"), GetParam().expected == Refusal::None);
}

// The rows cover each hold alone, then its release. A close counts only against the popup that was
// closed, while an opening counts against all of them. When several holds apply at once, the last
// row fixes which one is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfferPopupGateTable,
    testing::Values(
        Case{"NothingUp", [](GateWorld&) {}, Refusal::None},
        Case{"DialogPlays", [](GateWorld& w) { w.bus->Fire(Shop::BlockOfferPopupSignal{true}); }, Refusal::Dialog},
        Case{"DialogEnded",
             [](GateWorld& w) {
                 w.bus->Fire(Shop::BlockOfferPopupSignal{true});
                 w.bus->Fire(Shop::BlockOfferPopupSignal{false});
             },
             Refusal::None},
        Case{"TutorialStepRuns", [](GateWorld& w) { w.tutorialStep = true; }, Refusal::TutorialStep},
        Case{"CutscenePlays", [](GateWorld& w) { w.bus->Fire(Tasks::CutsceneVisibilitySignal{true}); },
             Refusal::Cutscene},
        Case{"CutsceneEnded",
             [](GateWorld& w) {
                 w.bus->Fire(Tasks::CutsceneVisibilitySignal{true});
                 w.bus->Fire(Tasks::CutsceneVisibilitySignal{false});
             },
             Refusal::None},
        Case{"TheBoardIsOpen", [](GateWorld& w) { w.boardOpen = true; }, Refusal::Board},
        Case{"AnotherViewIsUp", [](GateWorld& w) { w.views->up = true; }, Refusal::OtherView},
        Case{"AnotherPopupOpenedThisSession", [](GateWorld& w) { w.gate->TryOpenByItself("RollingOffersView"); },
             Refusal::SessionUsed},
        Case{"ThisPopupOpenedThisSession", [](GateWorld& w) { w.gate->TryOpenByItself("ChoiceOfferView"); },
             Refusal::SessionUsed},
        Case{"PlayerClosedIt", [](GateWorld& w) { w.bus->Fire(Shop::OfferPopupClosedSignal{"ChoiceOfferView"}); },
             Refusal::ClosedByPlayer},
        Case{"PlayerClosedAnother",
             [](GateWorld& w) { w.bus->Fire(Shop::OfferPopupClosedSignal{"RollingOffersView"}); }, Refusal::None},
        Case{"NewSessionAfterAnOpening",
             [](GateWorld& w) {
                 // A new session takes a pause followed by a resume. That clears the used opening
                 // here and the player's close in the row after it.
                 w.gate->TryOpenByItself("ChoiceOfferView");
                 w.lifecycle->Pause(true);
                 w.lifecycle->Resume();
             },
             Refusal::None},
        Case{"NewSessionAfterAClose",
             [](GateWorld& w) {
                 w.bus->Fire(Shop::OfferPopupClosedSignal{"ChoiceOfferView"});
                 w.lifecycle->Pause(true);
                 w.lifecycle->Resume();
             },
             Refusal::None},
        Case{"AResumeAloneStartsNoSession",
             [](GateWorld& w) {
                 w.gate->TryOpenByItself("ChoiceOfferView");
                 // No pause came before this resume, so the session is still the old one and its
                 // opening stays used.
                 w.lifecycle->Resume();
             },
             Refusal::SessionUsed},
        Case{"DialogOutranksEverything",
             [](GateWorld& w) {
                 // Three holds are on together, and the answer must be Dialog whatever the order
                 // in which they were set.
                 w.views->up = true;
                 w.tutorialStep = true;
                 w.bus->Fire(Shop::BlockOfferPopupSignal{true});
             },
             Refusal::Dialog}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// The first try fails because of the other view and costs nothing. The second popup then takes the
// session's opening, so the first one is refused even though the view is gone.
TEST(OfferPopupGate, ARefusedPopupLeavesTheSessionsOpeningToTheNext) {
    GateWorld w;
    w.views->up = true;
    EXPECT_FALSE(w.gate->TryOpenByItself("ChoiceOfferView"));
    w.views->up = false;
    EXPECT_TRUE(w.gate->TryOpenByItself("RollingOffersView"));
    EXPECT_FALSE(w.gate->TryOpenByItself("ChoiceOfferView")) << "one popup by itself per session";
}

// After Dispose() the block signal no longer reaches the gate, so the answer stays None. The gate
// still works when asked directly: an opening uses the session, and the pause that follows does
// not reset it, as the gate has left the lifecycle too.
TEST(OfferPopupGate, AGateThatIsGoneHearsNothing) {
    GateWorld w;
    // The world's destructor disposes the gate once more, so Dispose() has to bear a second call.
    w.gate->Dispose();
    w.bus->Fire(Shop::BlockOfferPopupSignal{true});
    EXPECT_EQ(w.gate->Check("ChoiceOfferView"), Refusal::None);
    w.gate->TryOpenByItself("ChoiceOfferView");
    w.lifecycle->Pause(true);
    EXPECT_EQ(w.gate->Check("ChoiceOfferView"), Refusal::SessionUsed);
    EXPECT_EQ(w.lifecycle->PauseListeners(), 0u);
}

}  // namespace
}  // namespace Pebblefen
