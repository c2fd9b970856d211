// Tilemaps: the tiles a terrain's corners choose, the cells of cell rows, and where the tiles land
// among the world's sprites.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/ui/Camera.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Tilemap.h"

using namespace Engine;

namespace {

class Tilemaps : public UiTest::UiFixture {
protected:
    void SetUp() override {
        // Full tiles are opaque (they hide what lies under them), edge tiles let it show through.
        opaque = Texture::FromPixels(16, 16, std::vector<std::uint32_t>(256, 0xFFFFFFFFu), "Full");
        texture = Texture::FromPixels(16, 16, std::vector<std::uint32_t>(256, 0xFFFFFF80u), "Edges");
        for (const char* terrain : {"Sea", "Sand"})
            for (int mask = 1; mask <= 15; ++mask)
                sprites.Add(std::string("Test/") + terrain + "_" + std::to_string(mask),
                            Sprite::Create(mask == 15 ? opaque : texture, {0, 0, 16, 16}, {0.5f, 0.5f}, 16, {},
                                           terrain + std::to_string(mask)));
        sprites.Add("Test/Dot", Sprite::Create(texture, {0, 0, 16, 16}, {0.5f, 0.5f}, 16));
    }
    Tilemap& Map() { return *runtime.Scenes().FindObjectsOfType<Tilemap>(false).front(); }
    // The tile names of the map in drawing order, "x,y:name".
    std::vector<std::string> Laid() {
        std::vector<std::string> out;
        for (const auto& t : Map().Tiles(sprites))
            out.push_back(std::to_string(t.cell.x) + "," + std::to_string(t.cell.y) + ":" + t.sprite->Name());
        return out;
    }
    std::shared_ptr<Texture> texture, opaque;
};

struct CornerCase {
    const char* name;
    std::vector<std::string> rows;  // 2 x 2 corners: one cell
    const char* expected;           // the sand tile, "" for none
};

// The sand's tile over one cell of sea by the corners the sand covers (a full tile hides the sea).
class TerrainCorners : public Tilemaps, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(TerrainCorners, ChooseTheTileOfTheCoveredCorners) {
    std::string rows;
    for (const auto& r : GetParam().rows) rows += "\"" + r + "\", ";
    Load(
        "  - {name: Grid, components: [{type: TileGrid}], children: [{name: Ground, components: [{type: Tilemap, "
        "atlas: Test, layers: [\"~. Sea\", \". Sand\"], rows: [" +
        rows + "]}]}]}\n");
    // The sea under the sand's edge; a full sand tile hides it.
    std::vector<std::string> expected;
    if (std::string(GetParam().expected) != "Sand15") expected.push_back("0,0:Sea15");
    if (*GetParam().expected) expected.push_back(std::string("0,0:") + GetParam().expected);
    EXPECT_EQ(Laid(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tilemaps, TerrainCorners,
    ::testing::Values(CornerCase{"None", {"~~", "~~"}, ""}, CornerCase{"UpperLeft", {".~", "~~"}, "Sand1"},
                      CornerCase{"UpperRight", {"~.", "~~"}, "Sand2"}, CornerCase{"LowerRight", {"~~", "~."}, "Sand4"},
                      CornerCase{"LowerLeft", {"~~", ".~"}, "Sand8"}, CornerCase{"TopEdge", {"..", "~~"}, "Sand3"},
                      CornerCase{"InnerCorner", {"..", "~."}, "Sand7"}, CornerCase{"Diagonal", {".~", "~."}, "Sand5"},
                      CornerCase{"Full", {"..", ".."}, "Sand15"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Tilemaps, TerrainRowsHaveOneMoreCornerThanCellsEachWay) {
    Load(
        "  - {name: Ground, components: [{type: Tilemap, atlas: Test, layers: [\". Sand\"], origin: [-1, 2], "
        "rows: [\"...\", \"..~\"]}]}\n");
    EXPECT_EQ(Map().Width(), 2);
    EXPECT_EQ(Map().Height(), 1);
    EXPECT_EQ(Laid(), (std::vector<std::string>{"-1,2:Sand15", "0,2:Sand11"}));
}

TEST_F(Tilemaps, LayersAreLaidBottomFirstAndAFullTileHidesWhatIsUnderIt) {
    Load(
        "  - {name: Ground, components: [{type: Tilemap, atlas: Test, layers: [\"~. Sea\", \". Sand\"], "
        "rows: [\"~..\", \"~..\"]}]}\n");
    EXPECT_EQ(Laid(), (std::vector<std::string>{"0,0:Sea15", "1,0:Sand15", "0,0:Sand6"}));
}

TEST_F(Tilemaps, CellRowsReadTheirCharactersFromTheBottomRowUp) {
    Load("  - {name: Walkable, components: [{type: Tilemap, origin: [10, -5], rows: [\"#..\", \"##.\"]}]}\n");
    Tilemap& map = Map();
    EXPECT_EQ(map.CharAt({10, -5}), '#');  // the lower row
    EXPECT_EQ(map.CharAt({11, -5}), '#');
    EXPECT_EQ(map.CharAt({12, -5}), '.');
    EXPECT_EQ(map.CharAt({10, -4}), '#');  // the upper row
    EXPECT_EQ(map.CharAt({11, -4}), '.');
    EXPECT_EQ(map.CharAt({9, -5}), ' ');  // outside
    EXPECT_EQ(map.CharAt({10, -3}), ' ');
    EXPECT_TRUE(map.Contains({12, -4}));
    EXPECT_FALSE(map.Contains({13, -4}));
    EXPECT_TRUE(Laid().empty());  // no tiles: nothing is drawn
}

TEST_F(Tilemaps, TilesAreDrawnUnderSpritesOfTheirOrderAndOnlyWhereTheCameraLooks) {
    Load(
        "  - {name: Cam, tag: MainCamera, components: [{type: Camera, orthographicSize: 9.6}]}\n"
        "  - {name: Under, components: [{type: SpriteRenderer, sprite: Test/Dot, sortingOrder: -1}]}\n"
        "  - {name: Beside, components: [{type: SpriteRenderer, sprite: Test/Dot}]}\n"
        "  - name: Grid\n"
        "    position: [-50, 0]\n"
        "    components: [{type: TileGrid, cellSize: [1, 1]}]\n"
        "    children: [{name: Ground, components: [{type: Tilemap, atlas: Test, tiles: [\"# Sand_15\"], rows: "
        "[\"" +
        std::string(100, '#') + "\"]}]}]\n");
    ui.Layout();
    const WorldSprites& world = ui.World();
    ASSERT_EQ(world.Items().size(), 2u);
    ASSERT_EQ(world.TileRuns().size(), 1u);
    EXPECT_EQ(world.TileRuns()[0].before, 1u);  // after the lower order's sprite, before its own order's
    // About eleven of the hundred cells across the screen's 10.8 units, one more at each side.
    EXPECT_GE(world.Tiles().size(), 11u);
    EXPECT_LE(world.Tiles().size(), 15u);
    // Cell 50 (world x 0..1, y 0..1) where the camera shows that square, on whole pixels.
    const Camera* cam = ui.MainCamera();
    const Vec2 upperLeft = cam->WorldToScreen({0, 1}), lowerRight = cam->WorldToScreen({1, 0});
    bool found = false;
    for (const auto& t : world.Tiles())
        if (t.screen.x == std::round(upperLeft.x) && t.screen.y == std::round(upperLeft.y)) {
            found = true;
            EXPECT_EQ(t.screen.w, std::round(lowerRight.x) - std::round(upperLeft.x));
            EXPECT_EQ(t.screen.h, std::round(lowerRight.y) - std::round(upperLeft.y));
        }
    EXPECT_TRUE(found);
}

TEST_F(Tilemaps, AMaskedMapDrawsOnlyTheCellsWhoseTexelIsSet) {
    // Five cells across from world x -2 to 3; the mask centres 256 texels on the origin, and
    // sets the texels of world x -1 and 1 (row y 0).
    Load(
        "  - {name: Cam, tag: MainCamera, components: [{type: Camera, orthographicSize: 9.6}]}\n"
        "  - name: Grid\n"
        "    position: [-2, 0]\n"
        "    components: [{type: TileGrid, cellSize: [1, 1]}]\n"
        "    children: [{name: Slime, components: [{type: Tilemap, atlas: Test, tiles: [\"# Dot\"], rows: "
        "[\"#####\"]}]}]\n");
    std::vector<std::uint32_t> pixels(256 * 256, 0);
    pixels[128 * 256 + 127] = 0xFFFFFFFFu;
    pixels[128 * 256 + 129] = 0xFFFFFFFFu;
    ui.Layout();
    ASSERT_EQ(ui.World().Tiles().size(), 5u);  // without a mask, every cell

    Map().maskTexture = Texture::FromPixels(256, 256, pixels, "Mask");
    ui.Layout();
    const Camera* cam = ui.MainCamera();
    std::vector<float> lefts;
    for (const auto& t : ui.World().Tiles()) lefts.push_back(t.screen.x);
    EXPECT_EQ(lefts, (std::vector<float>{std::round(cam->WorldToScreen({-1, 1}).x),
                                         std::round(cam->WorldToScreen({1, 1}).x)}));

    // Moved off the mask's square, nothing shows.
    Map().maskOrigin = {1000, 1000};
    ui.Layout();
    EXPECT_TRUE(ui.World().Tiles().empty());
}

}  // namespace
