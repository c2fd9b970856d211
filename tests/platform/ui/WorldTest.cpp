// The 2D world: the camera's mapping, sprite draw order, and nine-slice geometry.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Camera.h"
#include "platform/ui/NineSlice.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldAnchor.h"

using namespace Engine;

namespace {

class World : public UiTest::UiFixture {
protected:
    std::vector<std::string> DrawOrder() {
        ui.Layout();
        std::vector<std::string> out;
        for (auto& item : ui.World().Items()) out.push_back(item.renderer->Owner()->Name());
        return out;
    }
};

TEST_F(World, CameraMapsWorldToScreenAndZooms) {
    Load(
        "  - {name: Cam, tag: MainCamera, position: [10, 5], components: [{type: Camera, orthographicSize: 9.6}]}\n"
        "  - {name: Other, components: [{type: Camera}]}\n");
    ui.Layout();
    Camera* cam = ui.MainCamera();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->Owner()->Name(), "Cam");
    EXPECT_EQ(cam->WorldToScreen({10, 5}), (Vec2{540, 960}));
    EXPECT_EQ(cam->WorldToScreen({11, 6}), (Vec2{640, 860}));  // 100 px per unit, y up
    Vec2 w = cam->ScreenToWorld({100, 200});
    EXPECT_NEAR(cam->WorldToScreen(w).x, 100, 1e-3);
    EXPECT_NEAR(cam->WorldToScreen(w).y, 200, 1e-3);
    cam->orthographicSize = 4.8f;  // half the view: twice as close
    EXPECT_EQ(cam->WorldToScreen({11, 6}), (Vec2{740, 760}));
}

TEST_F(World, SpritesSortByLayerThenOrderThenHeight) {
    Load(
        "  - {name: Cam, tag: MainCamera, components: [{type: Camera}]}\n"
        "  - {name: Effect, components: [{type: SpriteRenderer, sprite: X, sortingLayerName: Effects}]}\n"
        "  - {name: High, position: [0, 2], components: [{type: SpriteRenderer, sprite: X, sortingLayerName: Characters}]}\n"
        "  - {name: Low, position: [0, -2], components: [{type: SpriteRenderer, sprite: X, sortingLayerName: Characters}]}\n"
        "  - {name: Ordered, position: [0, 3], components: [{type: SpriteRenderer, sprite: X, sortingLayerName: Characters, sortingOrder: 1}]}\n"
        "  - {name: Ground, components: [{type: SpriteRenderer, sprite: X, sortingLayerName: Background}]}\n"
        "  - {name: Off, active: false, components: [{type: SpriteRenderer, sprite: X}]}\n");
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Ground", "High", "Low", "Ordered", "Effect"}));
}

TEST_F(World, ChildSpritesFollowTheirParentsPlacement) {
    sprites.Add("Test/Dot", Sprite::Create(nullptr, {0, 0, 100, 100}, {0.5f, 0}, 100));
    Load(
        "  - {name: Cam, tag: MainCamera, components: [{type: Camera, orthographicSize: 9.6}]}\n"
        "  - name: Boat\n"
        "    position: [2, 0]\n"
        "    scale: [2, 2]\n"
        "    children: [{name: Flag, position: [0, 1], components: [{type: SpriteRenderer, sprite: Test/Dot}]}]\n");
    // The flag stands at (2, 2) at twice its size, its pivot at the bottom middle.
    EXPECT_TRUE(UiTest::RectNear(*ui.ScreenRectOf(Obj("Boat/Flag")), {640, 560, 200, 200}));
}

// Legend: a 30 x 30 sprite with 10 px borders stretched to a destination.
TEST(NineSlice, CornersKeepTheirSizeAndEdgesStretch) {
    auto pieces = NineSlicePieces({0, 0, 30, 30}, {10, 10, 10, 10}, {100, 100, 200, 60}, 1);
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_EQ(pieces[0].screen, (Rect{100, 100, 10, 10}));   // top-left corner
    EXPECT_EQ(pieces[4].screen, (Rect{110, 110, 180, 40}));  // centre
    EXPECT_EQ(pieces[4].source, (Rect{10, 10, 10, 10}));
    EXPECT_EQ(pieces[8].screen, (Rect{290, 150, 10, 10}));  // bottom-right corner
}

TEST(NineSlice, BordersShrinkToFitAndTheCentreCanBeLeftOut) {
    auto pieces = NineSlicePieces({0, 0, 30, 30}, {10, 10, 10, 10}, {0, 0, 10, 40}, 1, false);
    ASSERT_EQ(pieces.size(), 6u);  // no centre; the middle column is gone at width 10
    EXPECT_EQ(pieces[0].screen, (Rect{0, 0, 5, 10}));
    EXPECT_EQ(pieces[1].screen, (Rect{5, 0, 5, 10}));
}

}  // namespace

// A house at (2, 1) with a pin anchored half a unit over it on a canvas of its own.
const std::string kPinOverHouse =
    "  - name: House\n"
    "    position: [2, 1]\n"
    "    children:\n"
    "      - name: Marker\n"
    "        rect: {stretch: true}\n"
    "        components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]\n"
    "        children:\n"
    "          - name: Pin\n"
    "            rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0.5, 0], size: [100, 50]}\n"
    "            components: [{type: WorldAnchor, offset: [0, 0.5]}, {type: Image}]\n";

// A UI object anchored to a world object stands where the camera shows it, and follows it.
TEST_F(World, AWorldAnchorKeepsItsPivotOverItsTargetAsTheCameraMoves) {
    Load("  - {name: Cam, tag: MainCamera, components: [{type: Camera, orthographicSize: 9.6}]}\n" + kPinOverHouse);
    auto* anchor = Obj("House/Marker/Pin").GetComponent<WorldAnchor>();
    ASSERT_TRUE(anchor);
    // No target named: the nearest ancestor off the canvas, the house.
    EXPECT_EQ(anchor->Target()->Name(), "House");
    Frame();
    ui.Layout();
    // (2, 1.5) in the world is (740, 810) on the screen: the pin's bottom middle stands there.
    EXPECT_TRUE(UiTest::RectNear(*ui.ScreenRectOf(Obj("House/Marker/Pin")), {690, 760, 100, 50}));
    // The camera moves one unit right: the pin moves 100 pixels left.
    Obj("Cam").GetTransform().localPosition = {1, 0};
    Frame();
    ui.Layout();
    EXPECT_TRUE(UiTest::RectNear(*ui.ScreenRectOf(Obj("House/Marker/Pin")), {590, 760, 100, 50}));
}

// The anchor keeps the main camera it found while that one stays the tagged camera that is on;
// when it goes off, or another scene loads, it looks again.
TEST_F(World, AWorldAnchorFollowsTheMainCameraThatTakesOver) {
    Load(
        "  - {name: Cam, tag: MainCamera, components: [{type: Camera, orthographicSize: 9.6}]}\n"
        "  - {name: Far, tag: MainCamera, active: false, position: [1, 0],"
        " components: [{type: Camera, orthographicSize: 9.6}]}\n" +
        kPinOverHouse);
    auto pinAt = [&] {
        ui.Layout();  // a camera switched on is sized by a layout
        Frame();
        ui.Layout();
        return *ui.ScreenRectOf(Obj("House/Marker/Pin"));
    };
    EXPECT_TRUE(UiTest::RectNear(pinAt(), {690, 760, 100, 50}));
    // The first camera goes off and the second, one unit to the right, comes on.
    Obj("Cam").SetActive(false);
    Obj("Far").SetActive(true);
    EXPECT_TRUE(UiTest::RectNear(pinAt(), {590, 760, 100, 50}));
    // A scene loaded ahead of it with a tagged camera of its own (the walk's first) takes over.
    Obj("Far").SetActive(false);
    Obj("Cam").SetActive(true);
    EXPECT_TRUE(UiTest::RectNear(pinAt(), {690, 760, 100, 50}));
    Load("  - {name: Other, tag: MainCamera, position: [2, 0], components: [{type: Camera, orthographicSize: 9.6}]}\n",
         "Second");
    EXPECT_EQ(ui.MainCamera()->Owner()->Name(), "Cam");  // the first scene's still comes first
    Obj("Cam").SetActive(false);
    EXPECT_TRUE(UiTest::RectNear(pinAt(), {490, 760, 100, 50}));
}

// A layout of the canvases alone (a headless frame's) leaves the world's sprite list to whoever
// asks for it next: the list then answers for the world as it is, and hit tests see it too.
TEST_F(World, CanvasOnlyLayoutLeavesTheSpriteListToTheNextReader) {
    Load(
        "  - {name: Cam, tag: MainCamera, components: [{type: Camera, orthographicSize: 9.6}]}\n"
        "  - {name: Rock, components: [{type: SpriteRenderer, sprite: X}]}\n"
        "  - {name: Shell, active: false, components: [{type: SpriteRenderer, sprite: X}]}\n");
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Rock"}));
    Obj("Shell").SetActive(true);
    Obj("Rock").SetActive(false);
    ui.LayoutCanvases();
    std::vector<std::string> listed;
    for (auto& item : ui.World().Items()) listed.push_back(item.renderer->Owner()->Name());
    EXPECT_EQ(listed, (std::vector<std::string>{"Shell"}));
    // Once made, the list stays as it is until the next layout.
    Obj("Rock").SetActive(true);
    EXPECT_EQ(ui.World().Items().size(), 1u);
    ui.LayoutCanvases();
    EXPECT_EQ(ui.World().Items().size(), 2u);
}
