// What a signal view does with the show signal it is handed: exact class, priority and
// overlay flags, the dim overlay and its fades, the popup sorting of its canvases, blocks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SignalViewTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace ViewsTest {
namespace {

// Starts the scene for each test with one template more than the shared set: a level-up view whose
// YAML switches the overlay off.
class ShownView : public ViewScene {
protected:
    void SetUp() override {
        ViewScene::SetUp();
        // Has to follow the base SetUp, which assigns the whole template map and would drop this
        // entry.
        loads->templates["Templates/Views/QuietLevelUp"] =
            "name: QuietLevelUp\ncomponents: [{type: ViewsTest.LevelUpView, DisableOverlay: true}]\n";
        Start();
        Frames();
    }
    float OverlayAlpha() { return Obj("Canvas/Overlay").GetComponent<Engine::CanvasGroup>()->alpha; }
    // Runs whole frames of 0.05 s, so Seconds(0.15) makes three. The 1e-9 margin keeps rounding in
    // the summed t from adding a frame.
    void Seconds(double s) {
        for (double t = 0; t < s - 1e-9; t += 0.05) runtime.RunFrame(0.05);
    }
};

TEST_F(ShownView, TakesPriorityAndOverlayTapFromTheSignal) {
    // Fired by hand because FireShow has no argument for the overlay tap. The data must be a
    // std::string: RecordingView casts it to exactly that type, and a bare literal would throw.
    Fire(Pebblefen::Ui::SignalView::ShowViewSignal{.ViewToShow = Pebblefen::Ui::ViewType::Of<QuestView>(),
                                                   .Data = std::any(std::string("bridge")),
                                                   .OverlayClickClosesView = false,
                                                   .Priority = 7});
    auto* quest = Find<QuestView>();
    EXPECT_EQ(quest->Priority(), 7);
    EXPECT_FALSE(quest->IsViewClosedOnOverlayClick());
    EXPECT_FALSE(quest->RefreshOnly());

    int taps = 0;
    auto sub =
        Container().Bus().Subscribe<Pebblefen::Framework::Ui::SharedOverlayView::ClickOverlaySignal>([&] { ++taps; });
    // The view on show refuses overlay taps, so the click is not announced on the bus either.
    Overlay().Click();
    EXPECT_EQ(taps, 0);
}

TEST_F(ShownView, TheOverlayFadesInWhenItWasOff) {
    ASSERT_TRUE(Presenter().IsLoaded("ShopViewNew"));  // preloaded: no loading overlay before the show
    FireShow<ShopViewNew>("coins");
    EXPECT_TRUE(Overlay().IsActive());
    // No frame has run since the show, so the overlay is on but still fully transparent. The later
    // samples bracket the fade: under way after 0.15 s, finished by 0.35 s.
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);
    Seconds(0.15);
    EXPECT_GT(OverlayAlpha(), 0.0f);
    EXPECT_LT(OverlayAlpha(), 1.0f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f);

    FireShow<LevelUpView>("level 7", 5);  // the overlay is on already: no new fade
    // Two frames are about 0.03 s, too short for a fade restarted from zero to get back to 1
    // unnoticed.
    Frames();
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f);
}

TEST_F(ShownView, AViewWithoutOverlayKeepsItOff) {
    // The class is the usual LevelUpView and only the template name differs, so the missing
    // overlay comes from the template's setting.
    FireShow<LevelUpView>("level 7", 0, "QuietLevelUp");
    EXPECT_THAT(Queue(), ElementsAre("LevelUpView*"));
    EXPECT_FALSE(Overlay().IsActive());
}

TEST_F(ShownView, CanvasesThatAreOnDrawOnThePopupsLayer) {
    FireShow<QuestView>("bridge");
    // This reference is read again after the second show, which reuses the same view instance
    // instead of making another.
    auto& body = *Find<QuestView>()->Owner()->Find("Body")->GetComponent<Engine::Canvas>();
    // The first show found the view still off: its canvases kept the template's sorting.
    EXPECT_FALSE(body.overrideSorting);
    EXPECT_EQ(body.sortingLayerName, "Default");

    FireShow<QuestView>("tower");
    EXPECT_TRUE(body.overrideSorting);
    EXPECT_EQ(body.sortingLayerName, "Popups");
}

TEST_F(ShownView, FadeOverlayAndHideHidesAtTheEndAndRestoresTheOverlay) {
    FireShow<QuestView>("bridge");
    // Longer than the 0.35 s by which the fade-in is known to be over, so the fade-out starts from
    // a full overlay.
    Seconds(0.4);
    bool done = false;
    Find<QuestView>()->FadeOverlayAndHide([&] { done = true; });
    Seconds(0.15);
    EXPECT_LT(OverlayAlpha(), 1.0f);
    // Halfway through, the view must still be queued and on; hiding and the callback both wait for
    // the end of the fade.
    EXPECT_THAT(Queue(), ElementsAre("QuestView*"));
    EXPECT_FALSE(done);

    Seconds(0.25);
    EXPECT_TRUE(done);
    EXPECT_THAT(Queue(), IsEmpty());
    // The alpha returns to 1 although the overlay object is off, so the fade leaves no
    // transparency behind on the shared overlay.
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f);
    EXPECT_FALSE(Overlay().IsActive());
}

TEST_F(ShownView, ABlockedViewWaitsWithTheOverlayOffUntilTheBlockEnds) {
    Manager().BlockViews(-50);
    // Priority -100 lies below the block's -50, so the view is queued but stays off, which Queue
    // shows by leaving out the star.
    FireShow<QuestView>("bridge", -100);
    EXPECT_THAT(Queue(), ElementsAre("QuestView"));
    EXPECT_FALSE(Overlay().IsActive());
    EXPECT_TRUE(Manager().NothingDisplayed());
    EXPECT_THAT(Find<QuestView>()->received, ElementsAre("bridge"));  // it has its data already

    Manager().UnblockViews();
    // No frame runs after the unblocking: the waiting view comes on within the call itself.
    EXPECT_THAT(Queue(), ElementsAre("QuestView*"));
    EXPECT_TRUE(Overlay().IsActive());
}

TEST_F(ShownView, DragsAreTrackedBetweenBeginAndEnd) {
    FireShow<QuestView>("bridge");
    auto* quest = Find<QuestView>();
    Engine::PointerEventData drag;
    quest->OnBeginDrag(drag);
    EXPECT_TRUE(quest->IsDragging());
    quest->OnEndDrag(drag);
    EXPECT_FALSE(quest->IsDragging());
}

}  // namespace
}  // namespace ViewsTest
