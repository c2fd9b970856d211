// The tutorial's views on the shipped templates: the highlight mask (popups held back while it
// shows, the hole fitted to its target and following it, a tap on the dim part handled only when
// someone listens, and then after the highlight is gone), the guide banner (one text at a time,
// a new one after the old one's check mark, the pause and its slide out), and the hand that views
// spawn for their own hints.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/IViewDisplayManager.h"
#include "platform/base/Clock.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "tutorial/TutorialInstall.h"
#include "tutorial/engine/TutorialGuideView.h"
#include "tutorial/engine/TutorialSignals.h"
#include "tutorial/pointers/TutorialHand.h"
#include "tutorial/pointers/TutorialHandSpawner.h"
#include "tutorial/pointers/TutorialMaskListener.h"

namespace {

using namespace Pebblefen::Tutorial;
using Pebblefen::Framework::Ui::IViewDisplayManager;

// Only the blocking calls matter to these tests, so they are written down as text in the order
// they arrive while the other calls do nothing. Comparing the whole list then checks both the
// number of calls and their order: a second block or a missing unblock changes the list.
class Views final : public IViewDisplayManager {
public:
    void Show(const View&) override {}
    void Hide(const View&) override {}
    void Close(const View&) override {}
    void Remove(const View&) override {}
    std::shared_ptr<Pebblefen::Framework::Ui::IUserPromptDialogView> NewUserPromptView() override { return nullptr; }
    bool NothingDisplayed() const override { return true; }
    void CloseAllViews() override {}
    void HideCurrent() override {}
    void BlockViews(int priority) override { calls.push_back("Block " + std::to_string(priority)); }
    void UnblockViews() override { calls.push_back("Unblock"); }
    bool IsBlocked(const View&) const override { return false; }
    std::vector<std::string> calls;
};

class ScreenWorld : public testing::Test {
protected:
    // The order matters. The template source goes in before the scene is loaded, because the scene
    // text names two templates. The bindings and signals are declared before the container starts,
    // and the Canvas tree is injected after that, so its components find the display manager and
    // the signals in place.
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        // The screen has the same size as the scaler's reference resolution, so a size of 300 in
        // the scene is 300 on the screen and the tests can compare plain numbers.
        ui.SetScreenSize({1080, 1920});
        // An address becomes a file under the content folder: "Templates/TutorialMask" is read
        // from PF_CONTENT_DIR/Templates/TutorialMask.yaml. The tests therefore depend on the
        // object names and paths inside those templates.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        scene = &runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Canvas
    rect: {stretch: true}
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - name: BoardButton
        rect: {anchor: [0.5, 0], pivot: [0.5, 0], size: [300, 140], pos: [0, 40]}
        components: [{type: Button}]
      - template: Templates/TutorialGuideBanner
      - template: Templates/TutorialMask
      - {name: Bar, rect: {anchor: [0.5, 1], pivot: [0.5, 1], size: [1080, 250]}, components: [{type: TutorialHandSpawner}]}
)",
                                                                 "UserInterface.yaml"),
                                               "UserInterface", Engine::LoadSceneMode::Additive);
        container.SetRuntime(&runtime);
        container.Bind<Engine::Runtime>().FromInstance(TestSupport::Lend(runtime));
        container.Bind<IViewDisplayManager>().FromInstance(views);
        DeclareGlobalSignals(container);
        container.Start();
        container.InjectTree(*scene->Find("Canvas"));
        mask = scene->FindObjectOfType<TutorialMaskListener>();
        guide = scene->FindObjectOfType<TutorialGuideView>();
        // A frame of no length gives the scene a first run and a first layout without moving any
        // animation forward.
        Frame(0);
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }
    // Layout comes after the frame's own work, so rectangles read after this call include what the
    // frame changed.
    void Frame(double seconds = 0.05) {
        runtime.RunFrame(seconds);
        ui.Layout();
    }
    // Time passes in frames of 0.05 s, and the added 0.5 rounds to the nearest count: 0.2 s gives
    // 4.5, cut to 4 frames. Without it a quotient that falls just under a whole number would lose
    // a frame.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) Frame();
    }
    // The path has to name an object that exists, since the result of the search is dereferenced
    // at once.
    Engine::Rect ScreenRect(const char* path) { return Engine::ScreenRectOf(*scene->Find(path)).value(); }
    Engine::Rect HoleRect() { return Engine::ScreenRectOf(*mask->CutOut.Get()).value(); }
    // Only the target is set in the signal, and the rectangle fields keep their defaults. The
    // frame that follows lets the mask fit its hole and the layout settle before a test reads it.
    void Highlight(const char* path) {
        ShowTutorialHighlightSignal s;
        s.Target = scene->Find(path)->SelfRef();
        container.Bus().Fire(s);
        Frame();
    }

    // Members are built in this order and destroyed in reverse: the runtime needs the clock, the
    // interface system needs the runtime and the sprites, and the container goes before the
    // runtime it was given.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Engine::Scene* scene = nullptr;
    Di::Container container{"UserInterface"};
    std::shared_ptr<Views> views = std::make_shared<Views>();
    TutorialMaskListener* mask = nullptr;
    TutorialGuideView* guide = nullptr;
};

// Half a pixel of slack on each side absorbs float rounding in the layout without hiding a hole
// that is really misplaced.
void ExpectSameRect(const Engine::Rect& a, const Engine::Rect& b) {
    EXPECT_NEAR(a.x, b.x, 0.5f);
    EXPECT_NEAR(a.y, b.y, 0.5f);
    EXPECT_NEAR(a.w, b.w, 0.5f);
    EXPECT_NEAR(a.h, b.h, 0.5f);
}

// The assertion comes first because the rest dereferences the mask and its hole. Showing adds
// exactly one block with priority -50, and hiding adds exactly one unblock.
TEST_F(ScreenWorld, TheMaskShowsWithItsHoleOverTheTargetAndHoldsBackLowerPopups) {
    ASSERT_TRUE(mask && mask->CutOut.Get());
    EXPECT_FALSE(mask->IsShowing());
    Highlight("Canvas/BoardButton");
    EXPECT_TRUE(mask->IsShowing());
    EXPECT_EQ(views->calls, (std::vector<std::string>{"Block -50"}));
    ExpectSameRect(HoleRect(), ScreenRect("Canvas/BoardButton"));
    container.Bus().Fire(HideTutorialHighlightSignal{});
    EXPECT_FALSE(mask->IsShowing());
    EXPECT_EQ(views->calls, (std::vector<std::string>{"Block -50", "Unblock"}));
}

TEST_F(ScreenWorld, TheHoleFollowsAMovingTarget) {
    Highlight("Canvas/BoardButton");
    // Within a Frame the layout runs after the frame's work, so the second Frame gives the mask a
    // run in which the target's new place is already laid out.
    scene->Find("Canvas/BoardButton")->GetTransform().anchoredPosition = {200, 600};
    Frame();
    Frame();
    ExpectSameRect(HoleRect(), ScreenRect("Canvas/BoardButton"));
}

TEST_F(ScreenWorld, AHighlightGivenAsARectangleStandsThere) {
    // With the target left empty the four numbers count: x 100, y 200, width 300, height 150. The
    // measured rectangle counts y down from the top, so the hole is expected at 1920 - 200 - 150 =
    // 1570.
    ShowTutorialHighlightSignal s{100, 200, 300, 150, {}};
    container.Bus().Fire(s);
    Frame();
    const auto hole = HoleRect();
    EXPECT_NEAR(hole.w, 300, 0.5f);
    EXPECT_NEAR(hole.h, 150, 0.5f);
    EXPECT_NEAR(hole.x, 100, 0.5f);
    EXPECT_NEAR(hole.y, 1920 - 200 - 150, 0.5f) << "the rectangle's y counts up from the bottom";
}

TEST_F(ScreenWorld, ATapOnTheDimPartWithoutAListenerKeepsTheHighlight) {
    Highlight("Canvas/BoardButton");
    scene->Find("Canvas/TutorialMask/CutOut/Top")->GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(mask->IsShowing());
}

TEST_F(ScreenWorld, ATapWithAListenerHidesTheHighlightBeforeTheListenerRuns) {
    Highlight("Canvas/BoardButton");
    // A list rather than a flag, so the check fails if the listener never ran or ran twice, as
    // well as when the mask was still showing.
    std::vector<bool> showingWhenCalled;
    mask->OnClick.AddListener([&] { showingWhenCalled.push_back(mask->IsShowing()); });
    scene->Find("Canvas/TutorialMask/CutOut/Left")->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(showingWhenCalled, std::vector<bool>{false});
    EXPECT_EQ(views->calls, (std::vector<std::string>{"Block -50", "Unblock"}));
}

TEST_F(ScreenWorld, ASecondHighlightMovesTheHoleWithoutBlockingTwice) {
    Highlight("Canvas/BoardButton");
    // No hide signal comes between the two highlights. The bar is 1080 by 250 at the top and the
    // button 300 by 140 near the bottom, so a hole left at the old target cannot pass.
    Highlight("Canvas/Bar");
    ExpectSameRect(HoleRect(), ScreenRect("Canvas/Bar"));
    EXPECT_EQ(views->calls, (std::vector<std::string>{"Block -50"}));
}

TEST_F(ScreenWorld, TheGuideBannerSlidesInWithItsText) {
    ASSERT_TRUE(guide && guide->Banner.Get());
    EXPECT_FALSE(guide->Banner.Get()->ActiveSelf());
    container.Bus().Fire(TutorialGuideView::ShowSignal{"Merge two coffee beans"});
    // One frame of 0.05 s falls inside the slide, and the half second after it is enough for the
    // slide to end.
    Frame();
    EXPECT_TRUE(guide->IsAnimating());
    Seconds(0.5);
    EXPECT_FALSE(guide->IsAnimating());
    EXPECT_TRUE(guide->Banner.Get()->ActiveSelf());
    EXPECT_EQ(guide->Label.Get()->text, "Merge two coffee beans");
    EXPECT_FALSE(guide->Check.Get()->ActiveSelf());
}

TEST_F(ScreenWorld, ANewGuideTextTicksTheOldOneOffWaitsAndSlidesItOutFirst) {
    container.Bus().Fire(TutorialGuideView::ShowSignal{"First"});
    Seconds(0.5);
    container.Bus().Fire(TutorialGuideView::ShowSignal{"Second"});
    // The checks sit at 0.2, 1.2 and 2.2 s after the second signal: first the check mark beside
    // the old text, then the old text still waiting, then the new text with the mark gone.
    // Changing the banner's timings can move a check into the wrong stage.
    Seconds(0.2);
    EXPECT_TRUE(guide->Check.Get()->ActiveSelf()) << "the old objective is ticked off";
    EXPECT_EQ(guide->Label.Get()->text, "First");
    Seconds(1.0);
    EXPECT_EQ(guide->Label.Get()->text, "First") << "the pause after the check mark";
    Seconds(1.0);
    EXPECT_EQ(guide->Label.Get()->text, "Second");
    EXPECT_FALSE(guide->Check.Get()->ActiveSelf());
    Seconds(0.5);
    EXPECT_FALSE(guide->IsAnimating());
    EXPECT_TRUE(guide->IsShowing());
}

TEST_F(ScreenWorld, ClearingTheGuideSlidesItAwayAndClearingNothingDoesNothing) {
    // Clearing before anything was shown must not start an animation, or the empty banner would
    // slide.
    container.Bus().Fire(TutorialGuideView::ClearSignal{});
    Frame();
    EXPECT_FALSE(guide->IsAnimating());
    container.Bus().Fire(TutorialGuideView::ShowSignal{"First"});
    Seconds(0.5);
    container.Bus().Fire(TutorialGuideView::ClearSignal{});
    Seconds(2.5);
    EXPECT_FALSE(guide->IsShowing());
    EXPECT_FALSE(guide->Banner.Get()->ActiveSelf());
}

TEST_F(ScreenWorld, ASpawnedHandStandsUnderItsViewAtItsScaleOnTopAndPutAway) {
    auto* spawner = scene->Find("Canvas/Bar")->GetComponent<TutorialHandSpawner>();
    ASSERT_NE(spawner, nullptr);
    // Spawning and hiding at once leaves the hand in the scene but inactive, so its parent, scale
    // and sorting layer can be read before it is shown.
    spawner->Spawn(0.5f);
    spawner->Hide();
    auto* hand = spawner->Pointer();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->Parent(), scene->Find("Canvas/Bar"));
    EXPECT_FLOAT_EQ(hand->GetTransform().localScale.x, 0.5f);
    EXPECT_EQ(hand->GetComponent<Engine::Canvas>()->sortingLayerName, "Top");
    EXPECT_FALSE(hand->ActiveSelf());
    // The second spawn asks for another scale, yet the spawner must give back the same object and
    // not add a second hand.
    spawner->Spawn(1);
    EXPECT_EQ(spawner->Pointer(), hand) << "one hand per view";
    spawner->ShowAtScreenPoint({540, 120});
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_TRUE(hand->GetComponent<TutorialHand>()->IsAnimating());
    spawner->Hide();
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(hand->GetComponent<TutorialHand>()->IsAnimating());
}

}  // namespace
