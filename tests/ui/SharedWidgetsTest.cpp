// The small shared widgets: the dial's fill, the bubble's upright icon, the celebration's show
// and hide, and the radial view's defaults on its layout.
#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/RadialLayout.h"
#include "ui/RadialLayoutView.h"
#include "ui/widgets/SharedWidgets.h"

namespace {

using namespace Pebblefen::Ui;

class SharedWidgetsTest : public testing::Test {
protected:
    Engine::GameObject& Object(const char* name, Engine::GameObject* parent = nullptr) {
        auto& object = scene.CreateObject(name);
        if (parent) object.SetParent(parent);
        return object;
    }
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("Widgets");
};

TEST_F(SharedWidgetsTest, TheDialFillsToItsProgress) {
    auto& dial = Object("Dial");
    auto* image = &dial.AddComponent<Engine::Image>();
    auto* view = &dial.AddComponent<ProgressDial>();
    view->progress = image->SelfRef<Engine::Image>();
    for (const auto& [p, fill] : {std::pair{0.25f, 0.25f}, std::pair{1.5f, 1.0f}, std::pair{-1.0f, 0.0f}}) {
        view->SetProgress(p);
        EXPECT_FLOAT_EQ(image->fillAmount, fill) << p;
    }
}

TEST_F(SharedWidgetsTest, ABubblesIconStaysUprightWhateverItsParentsDo) {
    auto& island = Object("Island");
    auto& bubble = Object("Bubble", &island);
    auto& icon = Object("Icon", &bubble);
    auto* view = &bubble.AddComponent<SpeechBubble>();
    view->Icon = icon.AddComponent<Engine::Image>().SelfRef<Engine::Image>();
    island.GetTransform().localRotation = 30;
    bubble.GetTransform().localRotation = -75;
    runtime.RunFrame(0.1);
    EXPECT_FLOAT_EQ(icon.GetTransform().localRotation, 45);
    view->Destroy();
    runtime.RunFrame(0.1);
    EXPECT_EQ(island.Children().size(), 0u);
}

TEST_F(SharedWidgetsTest, TheCelebrationShowsRestartsAndHides) {
    auto& root = Object("Victory");
    auto& canvas = Object("Canvas", &root);
    auto& text = Object("Text", &root);
    auto& sparkle = Object("Sparkle", &canvas);
    sparkle.SetActive(false);
    auto* animator = &sparkle.AddComponent<Engine::Animator>();
    canvas.SetActive(false);
    text.SetActive(false);
    auto* effect = &root.AddComponent<VictoryEffect>();
    effect->Canvas = canvas.SelfRef();
    effect->Text = text.AddComponent<Engine::CanvasGroup>().SelfRef<Engine::CanvasGroup>();
    effect->TextMesh = text.AddComponent<Engine::Text>().SelfRef<Engine::Text>();
    effect->ShowText("Island restored!");
    effect->Begin();
    EXPECT_TRUE(canvas.ActiveSelf());
    EXPECT_TRUE(text.ActiveSelf());
    EXPECT_TRUE(animator->IsTriggerSet(VictoryEffect::RestartTrigger)) << "hidden animations start over too";
    EXPECT_EQ(text.GetComponent<Engine::Text>()->text, "Island restored!");
    effect->Clear();
    EXPECT_FALSE(canvas.ActiveSelf());
    EXPECT_FALSE(text.ActiveSelf());
}

TEST_F(SharedWidgetsTest, AFreshRadialViewSetsTheIslandRowsDefaultsAndTheFirstChildSitsAtTheStart) {
    auto& row = Object("Row");
    auto* layout = &row.AddComponent<RadialLayout>();
    layout->StartAngle = 90;
    auto* view = &row.AddComponent<RadialLayoutView>();
    view->Layout = layout->SelfRef<RadialLayout>();
    view->UseDefaults = true;
    view->Awake();
    EXPECT_EQ(layout->xRadius, 322);
    EXPECT_EQ(layout->yRadius, 450);
    EXPECT_EQ(layout->MinAngle, 315);
    EXPECT_EQ(layout->MaxAngle, 0);
    const auto one = layout->Positions(1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].x, 0, 1e-3);
    EXPECT_NEAR(one[0].y, 450, 1e-3);
}

}  // namespace
