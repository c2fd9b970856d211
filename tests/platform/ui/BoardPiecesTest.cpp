// The pieces a board is laid out with: a cell grid over its object, a boundary's world bounds,
// sprites drawn at a size of their own, an overlay camera drawn over the main one, and the
// pointers-down count and taps.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Camera.h"
#include "platform/ui/GridBoundary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TileGrid.h"

using namespace Engine;

namespace {

class BoardPieces : public UiTest::UiFixture {};

TEST_F(BoardPieces, ACellGridMapsWorldPositionsToCellsUnderItsObjectsPlacement) {
    // Scaled by 2 and moved: cells are 2 world units, cell (0, 0) spans (9, 19) to (11, 21).
    Load(
        "  - name: Board\n"
        "    position: [10, 20]\n"
        "    scale: [2, 2]\n"
        "    children: [{name: Grid, position: [-0.5, -0.5], components: [{type: TileGrid}]}]\n");
    auto& grid = *Obj("Board/Grid").GetComponent<TileGrid>();
    EXPECT_EQ(grid.WorldToCell({10, 20}), (Cell{0, 0}));
    EXPECT_EQ(grid.WorldToCell({10.9f, 20.9f}), (Cell{0, 0}));
    EXPECT_EQ(grid.WorldToCell({11.1f, 20}), (Cell{1, 0}));
    EXPECT_EQ(grid.WorldToCell({8.9f, 16.9f}), (Cell{-1, -2}));
    EXPECT_EQ(grid.GetCellCenterWorld({0, 0}), (Vec2{10, 20}));
    EXPECT_EQ(grid.GetCellCenterWorld({-5, 5}), (Vec2{0, 30}));
    EXPECT_EQ(grid.CellToWorld({0, 0}), (Vec2{9, 19}));
    for (Cell c : {Cell{-5, -3}, Cell{1, 5}, Cell{0, 0}}) EXPECT_EQ(grid.WorldToCell(grid.GetCellCenterWorld(c)), c);
}

TEST_F(BoardPieces, ABoundaryEnclosesItsSizeAroundItsObjectInclusively) {
    Load(
        "  - name: Board\n"
        "    scale: [2, 2]\n"
        "    children: [{name: Bounds, position: [-2, 1], components: [{type: GridBoundary, size: [7, 9]}]}]\n");
    auto& bounds = *Obj("Board/Bounds").GetComponent<GridBoundary>();
    EXPECT_EQ(bounds.Bounds().min, (Vec2{-11, -7}));
    EXPECT_EQ(bounds.Bounds().max, (Vec2{3, 11}));
    EXPECT_TRUE(bounds.Contains({-11, 11}));
    EXPECT_TRUE(bounds.Contains({3, -7}));
    EXPECT_FALSE(bounds.Contains({3.01f, 0}));
    EXPECT_FALSE(bounds.Contains({0, -7.01f}));
}

TEST_F(BoardPieces, ASpriteWithASizeIsDrawnAtThatSizeWhateverItsArt) {
    sprites.Add("Test/Big", Sprite::Create(nullptr, {0, 0, 300, 300}, {0.5f, 0.5f}, 100));
    Load(
        "  - {name: Cam, tag: MainCamera, components: [{type: Camera, orthographicSize: 9.6}]}\n"
        "  - {name: Natural, components: [{type: SpriteRenderer, sprite: Test/Big}]}\n"
        "  - {name: Sized, scale: [2, 2], components: [{type: SpriteRenderer, sprite: Test/Big, size: [1, 0.5]}]}\n");
    // 100 pixels per world unit on a 1920-pixel-high screen showing 19.2 units.
    EXPECT_TRUE(UiTest::RectNear(*ui.ScreenRectOf(Obj("Natural")), {390, 810, 300, 300}));
    EXPECT_TRUE(UiTest::RectNear(*ui.ScreenRectOf(Obj("Sized")), {440, 910, 200, 100}));
}

TEST_F(BoardPieces, AnObjectDrawnByItsPartsIsOnScreenWhereItsShownPartsAre) {
    sprites.Add("Test/Dot", Sprite::Create(nullptr, {0, 0, 100, 100}, {0.5f, 0.5f}, 100));
    Load(
        "  - {name: Cam, tag: MainCamera, components: [{type: Camera, orthographicSize: 9.6}]}\n"
        "  - name: Tile\n"
        "    children:\n"
        "      - {name: Picture, position: [-1, 0], components: [{type: SpriteRenderer, sprite: Test/Dot}]}\n"
        "      - {name: Mark, position: [1, 1], components: [{type: SpriteRenderer, sprite: Test/Dot}]}\n"
        "      - {name: Hidden, active: false, position: [5, 5], components: [{type: SpriteRenderer, sprite: Test/Dot}]}\n");
    // From (-1.5, -0.5) to (1.5, 1.5) in the world: 100 pixels a unit around the screen centre.
    EXPECT_TRUE(UiTest::RectNear(*ui.ScreenRectOf(Obj("Tile")), {390, 810, 300, 200}));
}

TEST_F(BoardPieces, AnOverlayCameraDrawsItsWorldOverTheMainCamerasAndIsHitFirst) {
    // The island at the origin seen by the main camera; the board far away seen by the overlay.
    Load(
        "  - {name: Cam, tag: MainCamera, components: [{type: Camera}]}\n"
        "  - {name: BoardCam, position: [100, 0], components: [{type: Camera, overlay: true, depth: 1}]}\n"
        "  - {name: Island, components: [{type: SpriteRenderer, sprite: X, sortingLayerName: Popups, raycastTarget: true}]}\n"
        "  - {name: Tile, position: [100, 0], components: [{type: SpriteRenderer, sprite: X, sortingLayerName: Background, raycastTarget: true}]}\n");
    EXPECT_EQ(ui.MainCamera()->Owner()->Name(), "Cam");
    std::vector<std::string> order;
    for (auto& item : ui.World().Items())
        order.push_back(item.renderer->Owner()->Name() + "@" + item.camera->Owner()->Name());
    // Each camera draws only what is on the screen for it; the overlay's picture comes last
    // whatever the sorting layers say.
    EXPECT_EQ(order, (std::vector<std::string>{"Island@Cam", "Tile@BoardCam"}));
    EXPECT_EQ(HitName({540, 960}), "Tile");
    // Both pictures are centred on the screen.
    EXPECT_TRUE(UiTest::RectNear(*ui.ScreenRectOf(Obj("Tile")), *ui.ScreenRectOf(Obj("Island")), 0.5f));

    Obj("BoardCam").SetActive(false);
    ui.Layout();
    EXPECT_EQ(HitName({540, 960}), "Island");
}

TEST_F(BoardPieces, OverlaysAreNeverTheMainCamera) {
    Load(
        "  - {name: BoardCam, components: [{type: Camera, overlay: true}]}\n"
        "  - {name: Plain, components: [{type: Camera}]}\n");
    EXPECT_EQ(ui.MainCamera()->Owner()->Name(), "Plain");
    auto drawing = Camera::Drawing(runtime.Scenes());
    ASSERT_EQ(drawing.size(), 2u);
    EXPECT_EQ(drawing[1]->Owner()->Name(), "BoardCam");
}

TEST_F(BoardPieces, PointersDownCountFromTheirPressUntilTheirReleaseWasRouted) {
    Load("  - {name: EventSystem, components: [{type: EventSystem}]}\n");
    int seenAtRelease = -1;
    ui.Input().Down({100, 100}, 1);
    ui.Input().Down({300, 300}, 2);
    Frame();
    EXPECT_EQ(ui.Touch().PointersDown(), 2);
    EXPECT_EQ(*ui.Touch().FirstPosition(), (Vec2{100, 100}));
    ui.Input().Move({150, 120}, 1);
    Frame();
    EXPECT_EQ(*ui.Touch().FirstPosition(), (Vec2{150, 120}));
    auto id = ui.Touch().OnTap([&](Vec2) { seenAtRelease = ui.Touch().PointersDown(); });
    ui.Input().Up({300, 300}, 2);
    Frame();
    EXPECT_EQ(seenAtRelease, 1);  // the tapping pointer has gone by the time the tap is heard
    EXPECT_EQ(ui.Touch().PointersDown(), 1);
    ui.Input().Up({150, 120}, 1);
    Frame();
    EXPECT_EQ(ui.Touch().PointersDown(), 0);
    EXPECT_FALSE(ui.Touch().FirstPosition());
    ui.Touch().RemoveTapListener(id);
}

struct TapCase {
    const char* name;
    float moved;  // pixels between press and release
    int frames;   // frames of 1/60 s between them
    bool tap;
};

class TapTest : public UiTest::UiFixture, public testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, AShortCloseReleaseIsATap) {
    Load("  - {name: EventSystem, components: [{type: EventSystem}]}\n");
    std::vector<Vec2> taps;
    ui.Touch().OnTap([&](Vec2 p) { taps.push_back(p); });
    ui.Input().Down({200, 200});
    Frame();
    for (int i = 1; i < GetParam().frames; ++i) Frame();
    ui.Input().Up({200 + GetParam().moved, 200});
    Frame();
    EXPECT_EQ(taps.size(), GetParam().tap ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Releases, TapTest,
                         testing::Values(TapCase{"Quick", 0, 1, true}, TapCase{"SlightlyMoved", 20, 1, true},
                                         TapCase{"Moved", 21, 1, false}, TapCase{"Held", 0, 30, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
