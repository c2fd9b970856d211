// Hit testing: which raycast target the pointer finds under a point.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

using namespace Engine;

namespace {

// Builds small scenes and asks which object is found at a screen point, "-" standing for none. The
// tests go through what decides the winner: sibling order, canvas sorting, and the flags, groups
// and masks that take an object out of the running. Several first check one winner, then change a
// single property and ask again at the same point, so the change alone explains the new answer.
class HitTest : public UiTest::UiFixture {};

// Two 200 x 200 squares overlapping at (150..200, 150..200) in screen pixels.
const char* kOverlap =
    "      - name: Back\n"
    "        rect: {anchor: [0, 1], pivot: [0, 1], size: [200, 200], pos: [0, 0]}\n"
    "        components: [{type: Image}]\n"
    "      - name: Front\n"
    "        rect: {anchor: [0, 1], pivot: [0, 1], size: [200, 200], pos: [150, -150]}\n"
    "        components: [{type: Image}]\n";

TEST_F(HitTest, LaterSiblingIsOnTop) {
    Load(UiTest::CanvasScene(kOverlap));
    EXPECT_EQ(HitName({175, 175}), "Front");
    EXPECT_EQ(HitName({50, 50}), "Back");
    EXPECT_EQ(HitName({500, 500}), "-");
    // Index 0 draws first and so lies at the bottom, which puts Back on top where the squares
    // overlap.
    Obj("Canvas/Front").SetSiblingIndex(0);
    EXPECT_EQ(HitName({175, 175}), "Back");
}

TEST_F(HitTest, HigherCanvasSortOrderWinsWhateverTheLoadOrder) {
    Load(UiTest::CanvasScene("      - {name: PopupBack, rect: {stretch: true}, components: [{type: Image}]}\n", 10,
                             "Popups"),
         "First");
    Load(
        "  - name: Hud\n"
        "    components: [{type: Canvas, sortingOrder: 0}]\n"
        "    children:\n"
        "      - {name: HudBar, rect: {stretch: true}, components: [{type: Image}]}\n",
        "Second");
    EXPECT_EQ(HitName({500, 500}), "PopupBack");
    // Dropping below the other canvas's 0 turns the result round, so it is the order that decides
    // and not which scene came first.
    Obj("Popups").GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(HitName({500, 500}), "HudBar");
}

TEST_F(HitTest, SortingLayerComesBeforeSortingOrder) {
    Load(UiTest::CanvasScene("      - {name: Top, rect: {stretch: true}, components: [{type: Image}]}\n", -5, "A"),
         "A");
    Load(
        "  - name: B\n"
        "    components: [{type: Canvas, sortingOrder: 50, sortingLayerName: UI}]\n"
        "    children: [{name: Ui, rect: {stretch: true}, components: [{type: Image}]}]\n",
        "B");
    EXPECT_EQ(HitName({10, 10}), "Ui");
    // The first answer would fit the sorting orders alone, 50 against -5. Now the canvas with -5
    // wins through its layer, which shows that the layer is compared first.
    Obj("A").GetComponent<Canvas>()->sortingLayerName = "Popups";
    EXPECT_EQ(HitName({10, 10}), "Top");
}

TEST_F(HitTest, NestedCanvasOverridingSortingDrawsAboveItsLaterSiblings) {
    Load(UiTest::CanvasScene(
        "      - name: Lifted\n"
        "        rect: {stretch: true}\n"
        "        components: [{type: Canvas, overrideSorting: true, sortingOrder: 5}]\n"
        "        children: [{name: LiftedImage, rect: {stretch: true}, components: [{type: Image}]}]\n"
        "      - {name: Later, rect: {stretch: true}, components: [{type: Image}]}\n"));
    EXPECT_EQ(HitName({10, 10}), "LiftedImage");
    // Without the override the nested canvas falls back to its place among its siblings, and Later
    // comes after it.
    Obj("Canvas/Lifted").GetComponent<Canvas>()->overrideSorting = false;
    EXPECT_EQ(HitName({10, 10}), "Later");
}

TEST_F(HitTest, RaysPassThroughNonTargetsGroupsThatLetThemAndInactiveObjects) {
    Load(UiTest::CanvasScene(kOverlap));
    auto& front = Obj("Canvas/Front");
    front.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(HitName({175, 175}), "Back");
    front.GetComponent<Image>()->raycastTarget = true;

    auto& group = front.AddComponent<CanvasGroup>();
    // The group lets the pointer through for the whole object, although its image is still a
    // raycast target.
    group.blocksRaycasts = false;
    EXPECT_EQ(HitName({175, 175}), "Back");
    group.blocksRaycasts = true;
    group.alpha = 0;  // invisible but still in the way
    EXPECT_EQ(HitName({175, 175}), "Front");

    front.SetActive(false);
    EXPECT_EQ(HitName({175, 175}), "Back");
    // Disabling the component is enough to take it out of hit testing; the object itself stays
    // active.
    Obj("Canvas/Back").GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(HitName({175, 175}), "-");
}

TEST_F(HitTest, MasksCutTheTargetsBelowThem) {
    Load(UiTest::CanvasScene(
        "      - name: Viewport\n"
        "        rect: {anchor: [0, 1], pivot: [0, 1], size: [100, 100], pos: [0, 0]}\n"
        "        components: [{type: RectMask2D}]\n"
        "        children:\n"
        "          - {name: Wide, rect: {anchor: [0, 1], pivot: [0, 1], size: [500, 100], pos: [0, 0]}, components: [{type: Image}]}\n"));
    EXPECT_EQ(HitName({50, 50}), "Wide");
    // The point lies inside the 500 px wide image but outside the 100 px viewport, so the mask
    // removes the hit and nothing lies behind it.
    EXPECT_EQ(HitName({300, 50}), "-");
}

TEST_F(HitTest, WorldSpritesMarkedAsTargetsAreHitBelowTheUi) {
    Load(
        "  - {name: Cam, tag: MainCamera, components: [{type: Camera, orthographicSize: 9.6}]}\n"
        "  - name: Tree\n"
        "    position: [1, 0]\n"
        "    components: [{type: SpriteRenderer, sprite: Missing/Tree, raycastTarget: true}]\n" +
        UiTest::CanvasScene(
            "      - {name: Bar, rect: {anchor: [0, 1], pivot: [0, 1], size: [1080, 100]}, components: [{type: Image}]}\n"));
    // 100 px per world unit; the 16 px placeholder at 16 px per unit is one unit wide.
    auto rect = ui.ScreenRectOf(Obj("Tree"));
    ASSERT_TRUE(rect);
    // The screen centre is (540, 960), so a tree at x = 1 is centred on (640, 960) and its 100 px
    // square starts at (590, 910).
    EXPECT_TRUE(UiTest::RectNear(*rect, {590, 910, 100, 100}));
    EXPECT_EQ(HitName({640, 960}), "Tree");
    EXPECT_EQ(HitName({640, 50}), "Bar");
    // A world sprite can be hit without counting as UI, so the two questions have different
    // answers at this point.
    EXPECT_FALSE(ui.IsPointerOverUi({640, 960}));
}

}  // namespace
