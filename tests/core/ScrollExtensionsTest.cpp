// Scroll distances as fractions of a scroll view's range, and scrolling a row to the centre.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Extensions.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"

using Pebblefen::Core::Extensions;

namespace {

// A 1000 px tall viewport over content of the given height, rows of 100 px.
class ScrollExtensions : public ::testing::Test {
protected:
    // Builds the view and returns its ScrollRect. The content hangs from the viewport's top edge
    // and is exactly as wide as the viewport, so it can scroll only vertically, over contentHeight
    // - 1000 px.
    Engine::ScrollRect& Make(int contentHeight) {
        ui.SetScreenSize({1000, 2000});
        const std::string yaml = R"(
objects:
  - name: Canvas
    components: [{type: Canvas}]
    children:
      - name: View
        rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], size: [1000, 1000], pos: [0, 500]}
        components: [{type: ScrollRect, content: Canvas/View/Content}]
        children:
          - name: Content
            rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, )" +
                                 std::to_string(contentHeight) + R"(], pos: [0, 0]}
            children:
              - {name: Row8, rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 100], pos: [0, -800]}}
)";
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(yaml, "Scroll.yaml"), "Scroll",
                                                    Engine::LoadSceneMode::Additive);
        // Rectangles get their sizes from the layout pass, so it has to run before a test measures
        // the scroll range.
        ui.Layout();
        scroll = scene.FindObjectOfType<Engine::ScrollRect>();
        return *scroll;
    }

    // Members are built in this order: the runtime needs the clock, and the UI system needs the
    // runtime and the sprites.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Engine::ScrollRect* scroll = nullptr;
};

// The range is content minus viewport, 3000 - 1000 = 2000 px, so 500 px is 0.25. The sign of the
// distance is kept.
TEST_F(ScrollExtensions, ADistanceIsItsFractionOfTheScrollRange) {
    auto& s = Make(3000);
    EXPECT_FLOAT_EQ(Extensions::NormalizeScrollDistance(s, 1, 500), 0.25f);  // range 2000
    EXPECT_FLOAT_EQ(Extensions::NormalizeScrollDistance(s, 1, -2000), -1.0f);
}

// With equal sizes the range is 0, and the result is 0 on both axes instead of infinity or NaN.
TEST_F(ScrollExtensions, ContentAsLargeAsTheViewportHasNothingToScroll) {
    auto& s = Make(1000);
    EXPECT_EQ(Extensions::NormalizeScrollDistance(s, 1, 250), 0.0f) << "no division by a zero range";
    EXPECT_EQ(Extensions::NormalizeScrollDistance(s, 0, 250), 0.0f);
    EXPECT_EQ(Extensions::NormalizeScrollDistance(s, 2, 250), 0.0f) << "rectangles have no depth";
}

// Axis 2 is accepted and gives 0, as above; only indices outside 0 to 2 throw.
TEST_F(ScrollExtensions, AnAxisBeyondZIsRefused) {
    auto& s = Make(3000);
    EXPECT_THROW(Extensions::NormalizeScrollDistance(s, 3, 1), std::out_of_range);
    EXPECT_THROW(Extensions::NormalizeScrollDistance(s, -1, 1), std::out_of_range);
}

TEST_F(ScrollExtensions, ScrollToCenterBringsTheRowToTheMiddleOfTheViewport) {
    auto& s = Make(3000);
    // Position 1 is the top and 0 the bottom, so scrolling down to a row lowers the value.
    ASSERT_FLOAT_EQ(s.NormalizedPosition().y, 1.0f);  // at the top
    auto* row = runtime.Scenes().FindByPath("Canvas/View/Content/Row8");
    // Stops the test here if the path is wrong, before the row is dereferenced.
    ASSERT_NE(row, nullptr);
    // The expected position is 1 - 0.175 = 0.825; the tolerance of 0.001 amounts to 2 px of the
    // range.
    Extensions::ScrollToCenter(s, *row);
    ui.Layout();
    // Row 8 spans 800..900 px of the content; its centre (850) comes to the viewport's (500):
    // 350 px of a 2000 px range.
    EXPECT_NEAR(s.NormalizedPosition().y, 1.0f - 350.0f / 2000.0f, 1e-3);
}

}  // namespace
