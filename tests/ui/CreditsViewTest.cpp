// The credits popup of the shipped template: still for two seconds after opening, then 5 % of
// its range per second, and no more automatic scrolling once it reached the bottom.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "support/QuietLog.h"
#include "ui/CreditsView.h"

namespace {

// The popup comes from the real template file, so changes to that template's layout or scroll
// settings can affect these tests. Time moves only through Run, in fixed steps.
class CreditsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
        // This has to be set before the scene is loaded, because the scene names the template by
        // address: "Templates/CreditsView" becomes that path with ".yaml" below the content
        // folder.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Canvas
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - {name: Overlay, active: false, components: [{type: SharedOverlayView}]}
      - template: Templates/CreditsView
        active: false
)",
                                                                      "UserInterface.yaml"),
                                                    "UserInterface", Engine::LoadSceneMode::Additive);
        view = scene.FindObjectOfType<Pebblefen::Ui::CreditsView>();
        auto overlay = scene.Find("Canvas/Overlay")->GetComponentShared<Pebblefen::Framework::Ui::SharedOverlayView>();
        manager = std::make_shared<Pebblefen::Framework::Ui::ViewDisplayManager>(
            overlay, Di::Optional<Pebblefen::Framework::Ui::ViewDisplayManager::UserPromptFactory>(),
            Di::Optional<Pebblefen::Framework::Core::IAnalyticsProvider>(),
            Di::Optional<Pebblefen::Framework::Core::ICoreServerSettings>());
        view->Construct(std::make_shared<Pebblefen::Ui::BindingContext>(), overlay, manager, nullptr, nullptr, {});
        ui.Layout();
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // Frames of 0.1 s for `seconds`.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product just below a whole number
        // does not lose one: 1.9 seconds give 19 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            runtime.RunFrame(0.1);
            ui.Layout();
        }
    }
    // The popup is activated and laid out before Show, so that the sizes of its list are known
    // when the scroll position is set.
    void Open() {
        view->Owner()->SetActive(true);
        ui.Layout();
        view->Show();
    }
    // 1 is the top of the list and 0 the bottom, so automatic scrolling makes this number smaller.
    float Position() { return view->ScrollRect->NormalizedPosition().y; }

    // The runtime refers to the clock and the UI system to the runtime, so this order of
    // declaration must stay: members are destroyed in reverse.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    std::shared_ptr<Pebblefen::Framework::Ui::ViewDisplayManager> manager;
    Pebblefen::Ui::CreditsView* view = nullptr;
};

TEST_F(CreditsViewTest, StaysStillForTwoSecondsThenScrollsFivePercentOfItsRangePerSecond) {
    ASSERT_TRUE(view && view->ScrollRect);
    Open();
    EXPECT_FLOAT_EQ(Position(), 1);
    Run(1.9);
    EXPECT_FLOAT_EQ(Position(), 1);
    Run(4.1);
    // Six seconds less the two still ones leave four, at 0.05 each: 1 - 0.2 = 0.8. The tolerance
    // is a little more than the 0.005 of a single frame.
    EXPECT_NEAR(Position(), 0.8f, 0.006f);
    EXPECT_FALSE(view->Finished());
}

TEST_F(CreditsViewTest, DraggingToTheBottomStopsTheAutomaticScrollUntilTheNextOpening) {
    Open();
    Run(3.0);
    view->ScrollRect->ScrollBy({0, -100000});  // the player drags the list up to its end
    // One frame lets the view see that the bottom was reached.
    Run(0.1);
    EXPECT_TRUE(view->Finished());
    view->ScrollRect->SetNormalizedPosition({0, 0.5f});
    Run(3.0);
    // Scrolling on its own for three seconds would have moved the list by about 0.15, so an
    // unchanged 0.5 shows that it stays stopped even away from the bottom.
    EXPECT_FLOAT_EQ(Position(), 0.5f);

    // Showing again starts over with the two still seconds, so three seconds move the list by one
    // second's worth, 0.05.
    view->Show();
    EXPECT_FALSE(view->Finished());
    EXPECT_FLOAT_EQ(Position(), 1);
    Run(3.0);
    EXPECT_NEAR(Position(), 0.95f, 0.006f);
}

TEST_F(CreditsViewTest, TheCloseButtonClosesThePopup) {
    Open();
    Run(0.1);
    // Showing the popup put it in the manager's queue. Closing must take it out as well as hide
    // it.
    ASSERT_EQ(manager->Queue().size(), 1u);
    view->CloseButton->GetComponent<Engine::Button>()->Press();
    EXPECT_FALSE(view->Owner()->ActiveSelf());
    EXPECT_TRUE(manager->Queue().empty());
}

}  // namespace
