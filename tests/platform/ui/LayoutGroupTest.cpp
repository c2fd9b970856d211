// Layout groups place their children; content size fitters size a list to its rows.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

using namespace Engine;

namespace {

// Loads a panel with three equal children and compares where the group puts them on screen, where
// y grows downwards from the top.
class LayoutGroups : public UiTest::UiFixture {
protected:
    // The path must name an object that has a screen rectangle, because the result is
    // dereferenced.
    Rect R(const std::string& path) { return *ui.ScreenRectOf(Obj(path)); }
    // A 400 x 300 panel at the top-left carrying `group` with three children of `child` rect.
    void Panel(const std::string& group, const std::string& child = "{size: [100, 50]}",
               const std::string& extra = "") {
        // `extra` lands in the component list right behind `group`, so it must be empty or begin
        // with ", ". `child` is used for A, B and C alike.
        Load(
            UiTest::CanvasScene("      - name: Panel\n"
                                "        rect: {anchor: [0, 1], pivot: [0, 1], size: [400, 300], pos: [0, 0]}\n"
                                "        components: [" +
                                group + extra +
                                "]\n"
                                "        children:\n"
                                "          - {name: A, rect: " +
                                child +
                                "}\n"
                                "          - {name: B, rect: " +
                                child +
                                "}\n"
                                "          - {name: C, rect: " +
                                child + "}\n"));
    }
};

TEST_F(LayoutGroups, VerticalStacksFromTheTopWithPaddingAndSpacing) {
    Panel("{type: VerticalLayoutGroup, padding: [10, 10, 20, 0], spacing: 5}");
    // Padding is given as left, right, top, bottom. A starts at 20, B at 20 + 50 + 5 = 75 and C at
    // 75 + 50 + 5 = 130.
    EXPECT_EQ(R("Canvas/Panel/A"), (Rect{10, 20, 100, 50}));
    EXPECT_EQ(R("Canvas/Panel/B"), (Rect{10, 75, 100, 50}));
    EXPECT_EQ(R("Canvas/Panel/C"), (Rect{10, 130, 100, 50}));
}

TEST_F(LayoutGroups, VerticalAlignsTheBlockAndCanFillTheWidth) {
    Panel("{type: VerticalLayoutGroup, childAlignment: LowerCenter, controlChildWidth: true, padding: [10, 10, 0, 0]}");
    // 150 of 300 used: the block sits at the bottom; each row is 380 wide.
    EXPECT_EQ(R("Canvas/Panel/A"), (Rect{10, 150, 380, 50}));
    // The last of three rows starts at 150 + 2 * 50 = 250 and ends exactly at the panel's lower
    // edge.
    EXPECT_EQ(R("Canvas/Panel/C"), (Rect{10, 250, 380, 50}));
}

TEST_F(LayoutGroups, HorizontalSharesTheWidthWhenItControlsIt) {
    // The shared width replaces the children's own 100. Their height is not controlled and stays
    // 50, which puts them at (300 - 50) / 2 = 125.
    Panel("{type: HorizontalLayoutGroup, spacing: 20, controlChildWidth: true, childAlignment: MiddleLeft}");
    // (400 - 2 * 20) / 3 = 120 each, centred vertically in 300.
    EXPECT_EQ(R("Canvas/Panel/A"), (Rect{0, 125, 120, 50}));
    EXPECT_EQ(R("Canvas/Panel/B"), (Rect{140, 125, 120, 50}));
    EXPECT_EQ(R("Canvas/Panel/C"), (Rect{280, 125, 120, 50}));
}

TEST_F(LayoutGroups, InactiveAndIgnoredChildrenTakeNoPlace) {
    Load(UiTest::CanvasScene(
        "      - name: Row\n"
        "        rect: {anchor: [0, 1], pivot: [0, 1], size: [400, 100], pos: [0, 0]}\n"
        "        components: [{type: HorizontalLayoutGroup}]\n"
        "        children:\n"
        "          - {name: A, rect: {size: [100, 100]}}\n"
        "          - {name: Hidden, active: false, rect: {size: [100, 100]}}\n"
        "          - {name: Free, rect: {size: [100, 100]}, components: [{type: LayoutElement, ignoreLayout: true}]}\n"
        "          - {name: B, rect: {size: [100, 100]}}\n"));
    // B follows A directly at 100. If the hidden or the free child kept a place, B would stand at
    // 200, and with both at 300.
    EXPECT_EQ(R("Canvas/Row/B"), (Rect{100, 0, 100, 100}));
}

TEST_F(LayoutGroups, GridFillsRowsByTheColumnsThatFit) {
    Panel("{type: GridLayoutGroup, cellSize: [120, 80], spacing: [10, 10]}");
    // 400 wide fits 3 columns of 120 with 10 between.
    EXPECT_EQ(R("Canvas/Panel/A"), (Rect{0, 0, 120, 80}));
    // Three columns need 3 * 120 + 2 * 10 = 380, a fourth would need 510. C is the third, at 2 *
    // (120 + 10) = 260, and takes the cell's size instead of its own 100 x 50.
    EXPECT_EQ(R("Canvas/Panel/C"), (Rect{260, 0, 120, 80}));
}

TEST_F(LayoutGroups, GridWithFixedColumnsAndVerticalStartAxis) {
    Panel(
        "{type: GridLayoutGroup, cellSize: [100, 100], constraint: FixedColumnCount, constraintCount: 2, startAxis: Vertical}");
    // Two columns of two rows, filled top to bottom first.
    EXPECT_EQ(R("Canvas/Panel/A"), (Rect{0, 0, 100, 100}));
    // B goes below A, not beside it, because the start axis is vertical. Three children in two
    // columns need two rows, so C opens the second column.
    EXPECT_EQ(R("Canvas/Panel/B"), (Rect{0, 100, 100, 100}));
    EXPECT_EQ(R("Canvas/Panel/C"), (Rect{100, 0, 100, 100}));
}

TEST_F(LayoutGroups, ContentSizeFitterGrowsAListToItsRows) {
    Panel("{type: VerticalLayoutGroup, spacing: 10, padding: [0, 0, 5, 5]}", "{size: [100, 50]}",
          ", {type: ContentSizeFitter, verticalFit: PreferredSize}");
    // Top padding, three rows, two gaps of 10 and bottom padding give 180 in place of the 300 in
    // the rectangle. The width keeps its 400, as just the vertical fit is set, and the top pivot
    // keeps the upper edge at 0.
    EXPECT_EQ(R("Canvas/Panel"), (Rect{0, 0, 400, 5 + 50 * 3 + 20 + 5}));
}

TEST_F(LayoutGroups, UnknownAlignmentNamesTheChoices) {
    // Caught by hand because the message is what counts. Reaching FAIL means that the misspelt
    // value was accepted.
    try {
        Panel("{type: VerticalLayoutGroup, childAlignment: Middle}");
        FAIL() << "expected a data error";
    } catch (const DataError& e) {
        // Compares up to the first choice, so more alignments can be added behind it without
        // touching this test.
        EXPECT_NE(std::string(e.what()).find("'Middle' is not one of: UpperLeft"), std::string::npos) << e.what();
    }
}

}  // namespace
