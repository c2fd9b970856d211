// Rectangle layout: anchors, pivot, size and anchored position inside a parent, and the screen
// rectangles a canvas gives them.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectLayout.h"

using namespace Engine;

namespace {

// Legend: inside a parent rect (0, 0, 400, 200) with y up; expected x, y (bottom-left), w, h.
struct LayoutCase {
    // Also becomes the suffix of the generated test's name, so it must be unique within the suite
    // and hold only letters, digits and underscores.
    const char* name;
    // sizeDelta is added to the span between the anchors: with both anchors at one point it is the
    // whole size, with stretched anchors only a difference. anchoredPosition moves the pivot away
    // from its place on the anchors.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;
};

class RectLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTable, PlacesTheRectInItsParent) {
    const auto& c = GetParam();
    Transform t;
    t.isRect = true;
    t.anchorMin = c.anchorMin;
    t.anchorMax = c.anchorMax;
    t.pivot = c.pivot;
    t.sizeDelta = c.sizeDelta;
    t.anchoredPosition = c.anchoredPosition;
    // For StretchWithInset the anchors span 400 x 200 and sizeDelta (-20, -40) leaves 380 x 160.
    // The pivot is the middle and sits at (200, 100), so the bottom-left corner is (200 - 190, 100
    // - 80) = (10, 20).
    Rect r = LayoutRect({0, 0, 400, 200}, t);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.w, c.expected.w);
    EXPECT_FLOAT_EQ(r.h, c.expected.h);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTable,
    ::testing::Values(
        LayoutCase{"CentredBox", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {150, 75, 100, 50}},
        LayoutCase{
            "CentredMovedUpRight", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {160, 95, 100, 50}},
        LayoutCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {10, 130, 100, 50}},
        LayoutCase{"BottomRightCorner", {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-5, 5}, {295, 5, 100, 50}},
        LayoutCase{"Stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 200}},
        LayoutCase{"StretchWithInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 380, 160}},
        LayoutCase{"TopBarFullWidth", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {0, 170, 400, 30}},
        LayoutCase{"LeftHalf", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0, 200, 200}},
        LayoutCase{
            "PivotAtCornerOnCentreAnchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}, {0, 0}, {200, 100, 40, 40}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Legend: screen size, reference 1080 x 1920, match -> scale.
struct ScaleCase {
    const char* name;
    Vec2 screen;
    // 0 follows the width alone and 1 the height alone. For a 1080 x 960 screen those ratios are 1
    // and 0.5, and a match of 0.5 gives their geometric mean, sqrt(0.5) = 0.7071, not the plain
    // average 0.75.
    float match;
    float expected;
};

class CanvasScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTable, ScalesReferenceToScreen) {
    // Only the match is set, so the expected scales rely on the scaler's default reference size
    // being the one in the legend.
    CanvasScaler s;
    s.matchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(s.ScaleFor(GetParam().screen), GetParam().expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTable,
                         ::testing::Values(ScaleCase{"DefaultWindow", {540, 960}, 0, 0.5f},
                                           ScaleCase{"Reference", {1080, 1920}, 0.5f, 1},
                                           ScaleCase{"WideWindowByWidth", {1080, 960}, 0, 1},
                                           ScaleCase{"WideWindowByHeight", {1080, 960}, 1, 0.5f},
                                           ScaleCase{"WideWindowBlended", {1080, 960}, 0.5f, 0.70710678f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class CanvasRects : public UiTest::UiFixture {};

TEST_F(CanvasRects, ScreenRectsFlipToWindowCoordinatesAndFollowTheScaler) {
    // Settings hangs from the middle of the bar's right edge, (1080, 100) in window coordinates.
    // Its right edge moves 20 to the left, to 1060, so it starts at x = 960, and its 100 units of
    // height are centred on y = 100.
    Load(UiTest::CanvasScene(
        "      - name: TopBar\n"
        "        rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: [0, 200], pos: [0, 0]}\n"
        "        children:\n"
        "          - name: Settings\n"
        "            rect: {anchor: [1, 0.5], pivot: [1, 0.5], size: [100, 100], pos: [-20, 0]}\n"));
    auto bar = ui.ScreenRectOf(Obj("Canvas/TopBar"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(*bar, (Rect{0, 0, 1080, 200}));
    EXPECT_EQ(*ui.ScreenRectOf(Obj("Canvas/TopBar/Settings")), (Rect{960, 50, 100, 100}));

    ui.SetScreenSize({540, 960});  // the desktop window: everything at half size
    // No frame runs between the resize and this query, so the answer has to follow the new size
    // without one.
    EXPECT_EQ(*ui.ScreenRectOf(Obj("Canvas/TopBar/Settings")), (Rect{480, 25, 50, 50}));
}

TEST_F(CanvasRects, LocalScaleGrowsTheRectAroundItsPivot) {
    Load(
        UiTest::CanvasScene("      - name: Badge\n"
                            "        scale: [2, 2]\n"
                            "        rect: {anchor: [0, 1], pivot: [0, 1], size: [100, 50], pos: [0, 0]}\n"
                            "        children:\n"
                            "          - name: Dot\n"
                            "            rect: {anchor: [1, 0], pivot: [0.5, 0.5], size: [10, 10], pos: [0, 0]}\n"));
    // The pivot is the top-left corner, so that corner stays at (0, 0) while 100 x 50 doubles. The
    // child inherits the scale: Dot becomes 20 x 20, centred on the grown badge's bottom-right
    // corner (200, 100), hence (190, 90).
    EXPECT_EQ(*ui.ScreenRectOf(Obj("Canvas/Badge")), (Rect{0, 0, 200, 100}));
    EXPECT_EQ(*ui.ScreenRectOf(Obj("Canvas/Badge/Dot")), (Rect{190, 90, 20, 20}));
}

TEST_F(CanvasRects, ObjectsOutsideCanvasesHaveNoUiRect) {
    // The object does have a rect; what it lacks is a canvas above it, and the result is then
    // empty.
    Load("  - name: Loose\n    rect: {size: [10, 10]}\n");
    EXPECT_FALSE(ui.ScreenRectOf(Obj("Loose")));
}

}  // namespace
