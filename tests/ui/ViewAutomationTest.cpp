// Views driven the way a player drives them: a signal opens a view, the automation steps wait
// for it and press its close button, routed by real hit testing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SignalViewTestSupport.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "ui/UiAutomationHost.h"

namespace ViewsTest {

// A view with a close button inside it.
class ClosableView : public RecordingView {
protected:
    // Wires the button on the first call that finds it. The flag stops later calls from adding a
    // second listener, which would start the closing twice per click. If the button is missing the
    // flag stays false, and the next call looks again.
    void SetData(const std::any& data) override {
        RecordingView::SetData(data);
        if (wired_) return;
        if (auto* b = Owner()->Find("Body/btnClose")) {
            // The listener captures this, so it is tied to the view's lifetime. The object found
            // must carry a Button.
            b->GetComponent<Engine::Button>()->onClick.AddListener([this] { FadeOverlayAndHide(); }, Lifetime());
            wired_ = true;
        }
    }

private:
    bool wired_ = false;
};
// This name has to equal the component type written in the template, or the template could not
// create the view.
PF_SIGNAL_VIEW(ClosableView, "ViewsTest.ClosableView");

namespace {

using UiHost = UiTest::UiAutomationHost;

class ViewAutomation : public ViewScene {
protected:
    void SetUp() override {
        ViewScene::SetUp();
        // The template must be in place before a test shows the view. Body/btnClose is the path
        // SetData looks for, and the button's size gives the pointer an area to hit.
        loads->templates["Templates/Views/ClosableView"] =
            "name: ClosableView\n"
            "components: [{type: ViewsTest.ClosableView}]\n"
            "children:\n"
            "  - name: Body\n"
            "    components: [{type: Canvas}]\n"
            "    children:\n"
            "      - name: btnClose\n"
            "        rect: {anchor: [0.5, 0.5], size: [300, 120]}\n"
            "        components: [{type: Image}, {type: Button}]\n";
    }
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    UiHost host{ui};
    // The script's own clock, separate from that of the runtime and moved by hand in the test
    // loop.
    Engine::ManualClock wall;
};

TEST_F(ViewAutomation, AScriptWaitsForAViewAndClosesItWithItsButton) {
    ui.SetScreenSize({540, 960});
    // The view's template has no EventSystem, so a small scene supplies one.
    runtime.Scenes().LoadSceneNow(
        Engine::ParseYaml("objects: [{name: EventSystem, components: [{type: EventSystem}]}]", "Input.yaml"), "Input",
        Engine::LoadSceneMode::Additive);
    Start();
    Frames();
    FireShow<ClosableView>("hello");
    Frames();
    auto* view = Find<ClosableView>();
    ASSERT_NE(view, nullptr);
    ASSERT_THAT(Queue(), testing::ElementsAre("ClosableView*"));
    // Taken from the live view, so the script does not depend on where views are placed in the
    // scene.
    const std::string path = view->Owner()->Path();

    // The closing advance leaves time for the fade that the button starts; the view is hidden
    // through it.
    Automation::ScriptRunner script(runtime, host, wall,
                                    Automation::ParseScript("wait-object " + path +
                                                                " 2\n"
                                                                "click " +
                                                                path +
                                                                "/Body/btnClose\n"
                                                                "advance 1\n",
                                                            "views.txt"));
    script.SetQuitWhenDone(false);
    // Silences the progress output; a failure is still read through Failure().
    script.SetReporter([](const std::string&) {});
    // At most 600 frames of 1/60 s, or 10 seconds. A stuck script leaves the loop still Running
    // and fails the check below instead of hanging the test.
    for (int i = 0; i < 600 && script.GetState() == Automation::ScriptRunner::State::Running; ++i) {
        // Both clocks move by the same step, so script time and game time stay together.
        wall.Advance(1.0 / 60);
        runtime.RunFrame(1.0 / 60);
    }
    ASSERT_EQ(script.GetState(), Automation::ScriptRunner::State::Passed) << script.Failure();
    // Closing hides the view and does not destroy it, so the pointer can still be used here.
    EXPECT_FALSE(view->Owner()->ActiveInHierarchy()) << "the close button hid the view";
    EXPECT_TRUE(Queue().empty());
}

}  // namespace
}  // namespace ViewsTest
