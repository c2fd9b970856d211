// A tap on the dim overlay behind a popup hides the popup on top, once the overlay has been up
// for more than 0.75 s of game time; a tap right after it came up closes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "framework/ui/SharedOverlayView.h"
#include "platform/base/Clock.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "world/OverlayClickHandler.h"

namespace {

using namespace Pebblefen::Framework::Ui;
using Pebblefen::World::OverlayClickHandler;

class Overlay final : public ISharedOverlayView {
public:
    bool IsActive() const override { return true; }
    void SetActive(bool) override {}
    void ShowSpinner() override {}
    void HideSpinner() override {}
    void ShowPromo() override {}
    void HidePromo() override {}
    float LastShowTime() const override { return shownAt; }
    void SetCurrentView(std::shared_ptr<IAbstractView>) override {}
    std::shared_ptr<IAbstractView> CurrentView() const override { return nullptr; }
    float shownAt = 0;
};

// Counts the requests to hide the current popup and does nothing else. It reports that something
// is displayed and that no view is blocked, so neither answer can be the reason a tap is ignored.
class Views final : public IViewDisplayManager {
public:
    void Show(const View&) override {}
    void Hide(const View&) override {}
    void Close(const View&) override {}
    void Remove(const View&) override {}
    std::shared_ptr<IUserPromptDialogView> NewUserPromptView() override { return nullptr; }
    bool NothingDisplayed() const override { return false; }
    void CloseAllViews() override {}
    void HideCurrent() override { ++hidden; }
    void BlockViews(int) override {}
    void UnblockViews() override {}
    bool IsBlocked(const View&) const override { return false; }
    int hidden = 0;
};

class OverlayTaps : public testing::Test {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        container.SetRuntime(&runtime);
        container.DeclareSignal<SharedOverlayView::ClickOverlaySignal>();
        // The runtime is a fixture member, so it is lent to the container. The views and overlay
        // are shared pointers, which lets the tests change and read the same instances the handler
        // uses.
        container.Bind<Engine::Runtime>().FromInstance(TestSupport::Lend(runtime));
        container.Bind<IViewDisplayManager>().FromInstance(views);
        container.Bind<ISharedOverlayView>().FromInstance(overlay);
        // Nothing here resolves the handler, so NonLazy is needed for it to be created with the
        // container and hear the taps. The signal and the three services it may need are set up
        // before Start.
        container.BindInterfacesAndSelfTo<OverlayClickHandler>().AsSingle().NonLazy();
        container.Start();
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }
    // Game time moves on by whole fixed steps.
    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest step, so a quotient just under a whole number does not
        // lose a frame. For 0.74 s that is 37 frames of 0.02 s.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) runtime.RunFrame(0.02);
    }
    void Tap() { container.Bus().Fire(SharedOverlayView::ClickOverlaySignal{}); }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Di::Container container{"UserInterface"};
    std::shared_ptr<Views> views = std::make_shared<Views>();
    std::shared_ptr<Overlay> overlay = std::make_shared<Overlay>();
};

TEST_F(OverlayTaps, ATapRightAfterTheOverlayCameUpClosesNothingALaterOneHidesTheTopPopup) {
    Seconds(2);
    // The show time is taken from fixedTime, the clock that the frames advance, so the overlay's
    // age is the time run by the following Seconds calls.
    overlay->shownAt = static_cast<float>(runtime.GetTime().fixedTime);
    Seconds(0.5);
    Tap();
    EXPECT_EQ(views->hidden, 0) << "within the grace time";
    Seconds(0.5);
    Tap();
    EXPECT_EQ(views->hidden, 1);
    // No frame runs between these two taps: the overlay is still 1 s old, and an accepted tap does
    // not start a new delay.
    Tap();
    EXPECT_EQ(views->hidden, 2) << "each tap hides the popup then on top";
}

TEST_F(OverlayTaps, TheDelayCaseByCase) {
    struct Case {
        const char* name;
        std::vector<double> tapsAfter;  // seconds since the overlay came up, in order
        int hidden;
    };
    // The threshold of 0.75 s is 37.5 steps and cannot be hit exactly, so the nearest cases lie on
    // either side: 0.74 s is 37 steps and 0.8 s is 40.
    const Case cases[] = {
        {"a tap as it comes up", {0.0}, 0},      {"two taps within the delay", {0.3, 0.6}, 0},
        {"just inside the delay", {0.74}, 0},    {"just past the delay", {0.8}, 1},
        {"one inside, one past", {0.5, 1.0}, 1}, {"long after", {5.0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seconds(1);
        // All cases share one handler and a running clock, so the show time is set anew and the
        // hide count cleared for each.
        overlay->shownAt = static_cast<float>(runtime.GetTime().fixedTime);
        views->hidden = 0;
        double at = 0;
        for (double tap : c.tapsAfter) {
            // The offsets count from the overlay's appearance, so just the difference is run. For
            // {0.5, 1.0} that is 0.5 s before each tap.
            Seconds(tap - at);
            at = tap;
            Tap();
        }
        EXPECT_EQ(views->hidden, c.hidden);
    }
}

}  // namespace
