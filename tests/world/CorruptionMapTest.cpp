// The island's slime texture: every cell inside a switched-on corruption zone with debris left is
// one white texel at (trunc(x + 128), trunc(y + 128)), its centre listed in GridPositions; the
// scan is centred on the outline's position and halved toward zero, so an odd outline loses its
// last column or row. The commands paint it for the tagged grid and again when debris is cleared;
// a slime layer takes every new texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Texture.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/Tilemap.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "tasks/ICorruptionCommands.h"
#include "world/zones/CorruptionCommands.h"
#include "world/zones/CorruptionMap.h"
#include "world/zones/CorruptionRenderer.h"
#include "world/zones/CorruptionZone.h"
#include "world/zones/RepelParticles.h"

using Pebblefen::World::CorruptionCommands;
using Pebblefen::World::CorruptionMap;

namespace {

// A case pairs a zone with the cells its scan must find. The centres are compared as a list, so
// their order counts too: rows from the lowest y up, and within a row from the lowest x. The same
// centres also give the white texels expected in the texture.
struct ZoneCase {
    const char* name;
    std::string zone;                    // the zone object's YAML, under MainGrid
    std::vector<Engine::Vec2> expected;  // the slimed cells' centres, in scan order
};

// The text is pasted under MainGrid's children, so its indentation has to match theirs. Nodes are
// relative to the position, and extra goes in between position and components, so it needs eight
// leading spaces and its own line end.
std::string Zone(const std::string& position, const std::string& nodes, int count = 3, const std::string& extra = {}) {
    return "      - name: Zone\n        position: " + position + "\n" + extra +
           "        components:\n          - {type: CorruptionZone}\n          - {type: Polyline, nodes: " + nodes +
           "}\n          - {type: DebrisGroup, DebrisCount: " + std::to_string(count) + "}\n";
}

// The zones go before a Slime layer that carries the tilemap and its renderer. Passing another tag
// keeps the grid and its zones in the scene but hides them from a search by tag.
std::string Scene(const std::string& zones, const char* tag = "MainGrid") {
    return std::string("scene: Island1\nobjects:\n  - name: MainGrid\n    tag: ") + tag +
           "\n    components: [{type: TileGrid, cellSize: [1, 1]}]\n    children:\n" + zones +
           "      - name: Slime\n        components: [{type: Tilemap, rows: ['#'], tiles: ['# Slime'], "
           "atlas: Atlas/Ground}, {type: CorruptionRenderer}]\n";
}

// An island scene in a game container with the map and its commands, as the game binds them.
struct Island {
    // The scene has to be in place before the container starts, because the commands are created
    // during the start and paint from whatever grid is there.
    explicit Island(const std::string& yaml) {
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(yaml, "Island1.yaml"), "Island1",
                                                    Engine::LoadSceneMode::Additive);
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        container.Bind<Engine::Runtime>().FromInstance(TestSupport::Lend(runtime));
        container.Bind<CorruptionMap>().AsSingle();
        // The tests ask for the commands both by their class and by the ICorruptionCommands
        // interface. NonLazy creates them at the start, without waiting for someone to ask.
        container.BindInterfacesAndSelfTo<CorruptionCommands>().AsSingle().NonLazy();
        container.Start();
        map = container.Resolve<CorruptionMap>();
        // The listener is added after the start, so updates leaves out the first painting and
        // counts only what a test sets off. It captures this, so an Island must stay where it was
        // built and not be copied or moved.
        map->AddOnUpdate([this] { ++updates; });
    }
    Engine::GameObject& Obj(const char* path) { return *runtime.Scenes().FindByPath(path); }
    const Engine::TileGrid& Grid() { return *Obj("MainGrid").GetComponent<Engine::TileGrid>(); }
    // The texels set, as (i, j), row by row; every other texel is transparent black.
    std::vector<std::pair<int, int>> WhiteTexels() {
        // Call this only once something has been painted, since the texture is used without a null
        // check. The rows form the outer loop, so the list comes out sorted by j and then by i.
        std::vector<std::pair<int, int>> out;
        auto texture = map->Texture();
        for (int j = 0; j < texture->Height(); ++j)
            for (int i = 0; i < texture->Width(); ++i) {
                const std::uint32_t p = texture->PixelAt(i, j);
                // A texel that is neither white nor zero fails the running test from in here, so
                // each call also checks that nothing else was drawn.
                if (p == 0xFFFFFFFFu)
                    out.emplace_back(i, j);
                else
                    EXPECT_EQ(p, 0u) << "texel " << i << "," << j;
            }
        return out;
    }

    // The runtime needs the clock, and the container borrows the runtime, so this order lets the
    // map and the container go before what they use.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Di::Container container{"GameStart"};
    std::shared_ptr<CorruptionMap> map;
    int updates = 0;
};

// The fixture only quiets the log and restores it; each test builds its own Island, because the
// scenes differ.
class CorruptionTest : public testing::Test {
protected:
    void SetUp() override { TestSupport::SetLogQuiet(true); }
    void TearDown() override { TestSupport::SetLogQuiet(false); }
};

// With a side of 4 the scan runs two cells to each side of the position, giving the centres -1.5,
// -0.5, 0.5 and 1.5 on both axes, 16 cells in all.
const std::string kSquare = "[[-2, 2], [2, 2], [2, -2], [-2, -2]]";
// Here 3 / 2 becomes 1, so only the centres -0.5 and 0.5 are scanned on each axis, and 4 cells
// result.
const std::string kThreeWide = "[[-1.5, 1.5], [1.5, 1.5], [1.5, -1.5], [-1.5, -1.5]]";

// The triangle shows that the scan is centred on the position and not on the middle of the shape:
// it is 4 wide, so the columns end at centre 1.5. The cell at (2.5, 0.5) lies inside the outline
// but is never scanned, so it is not expected.
TEST_F(CorruptionTest, TheScanOfEachZoneCase) {
    const ZoneCase cases[] = {
        {"a 4 x 4 square at the origin: every cell",
         Zone("[0, 0]", kSquare),
         {{-1.5f, -1.5f},
          {-0.5f, -1.5f},
          {0.5f, -1.5f},
          {1.5f, -1.5f},
          {-1.5f, -0.5f},
          {-0.5f, -0.5f},
          {0.5f, -0.5f},
          {1.5f, -0.5f},
          {-1.5f, 0.5f},
          {-0.5f, 0.5f},
          {0.5f, 0.5f},
          {1.5f, 0.5f},
          {-1.5f, 1.5f},
          {-0.5f, 1.5f},
          {0.5f, 1.5f},
          {1.5f, 1.5f}}},
        {"3 wide and 3 high: w = 3 scans two columns and two rows",
         Zone("[0, 0]", kThreeWide),
         {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}},
        {"3 wide and 4 high: two columns, four rows",
         Zone("[0, 0]", "[[-1.5, 2], [1.5, 2], [1.5, -2], [-1.5, -2]]"),
         {{-0.5f, -1.5f},
          {0.5f, -1.5f},
          {-0.5f, -0.5f},
          {0.5f, -0.5f},
          {-0.5f, 0.5f},
          {0.5f, 0.5f},
          {-0.5f, 1.5f},
          {0.5f, 1.5f}}},
        {"a triangle: the even-odd test keeps the cells inside it",
         Zone("[0, 0]", "[[0, 0], [4, 0], [0, 4]]"),
         {{0.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, 1.5f}, {1.5f, 1.5f}}},
        {"away from the origin, on negative cells",
         Zone("[10.3, -5.2]", "[[-1, 1], [1, 1], [1, -1], [-1, -1]]"),
         {{9.5f, -5.5f}, {10.5f, -5.5f}, {9.5f, -4.5f}, {10.5f, -4.5f}}},
        {"no debris left: nothing", Zone("[0, 0]", kSquare, 0), {}},
        {"the zone switched off: nothing",
         "      - name: Zone\n        components:\n          - {type: CorruptionZone, enabled: false}\n"
         "          - {type: Polyline, nodes: " +
             kSquare + "}\n          - {type: DebrisGroup, DebrisCount: 3}\n",
         {}},
        {"the zone's object inactive: nothing", Zone("[0, 0]", kSquare, 3, "        active: false\n"), {}},
        {"no outline: nothing",
         "      - name: Zone\n        components: [{type: CorruptionZone}, {type: DebrisGroup, DebrisCount: 3}]\n",
         {}},
        {"no debris group: nothing",
         "      - name: Zone\n        components: [{type: CorruptionZone}, {type: Polyline, nodes: " + kSquare + "}]\n",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh island for each case keeps the cells and the update count of one from reaching
        // the next.
        Island island(Scene(c.zone));
        island.map->Generate(island.Grid());
        EXPECT_EQ(island.map->GridPositions(), c.expected);
        std::vector<std::pair<int, int>> texels;
        // The shift by 128 makes negative cells positive before the cast cuts off the fraction:
        // the centre (9.5, -5.5) becomes texel (137, 122), and -1.5 becomes 126.
        for (Engine::Vec2 p : c.expected) texels.emplace_back(static_cast<int>(p.x + 128), static_cast<int>(p.y + 128));
        // Sorting by row and then by column gives the order WhiteTexels returns, so this
        // comparison looks only at which texels are set.
        std::sort(texels.begin(), texels.end(),
                  [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        EXPECT_EQ(island.WhiteTexels(), texels);
        // The explicit Generate has to notify exactly once, and reading the positions and the
        // texture afterwards must not add another notice.
        EXPECT_EQ(island.updates, 1);
    }
}

// The grid and a zone with debris are both present and only the tag differs, so the missing tag
// alone stops the painting. An explicit update then stays silent as well: no listener is called.
TEST_F(CorruptionTest, TheCommandsPaintTheTaggedGridAndNothingWithoutOne) {
    Island island(Scene(Zone("[0, 0]", kThreeWide), "Untagged"));
    EXPECT_EQ(island.map->Texture(), nullptr);  // no grid to paint from
    EXPECT_TRUE(island.map->GridPositions().empty());
    island.container.Resolve<CorruptionCommands>()->UpdateCorruption();
    EXPECT_EQ(island.updates, 0);
}

// The four cells at the start make the later empty list mean something. No frame runs between the
// removal and the checks, so the zone must be switched off and the map repainted within the call
// itself.
TEST_F(CorruptionTest, ClearingDebrisSwitchesTheZoneOffAndTheSlimeGoesAtOnce) {
    Island island(Scene(Zone("[0, 0]", kThreeWide)));
    ASSERT_EQ(island.map->GridPositions().size(), 4u);  // painted when the game container started
    auto before = island.map->Texture();
    auto port = island.container.Resolve<Pebblefen::Tasks::ICorruptionCommands>();
    port->RemoveCorruption(island.Obj("MainGrid/Zone"));
    EXPECT_FALSE(island.Obj("MainGrid/Zone").GetComponent<Pebblefen::World::CorruptionZone>()->Enabled());
    EXPECT_TRUE(island.map->GridPositions().empty());
    EXPECT_NE(port->SlimeMap(), before);  // a new texture each painting
    EXPECT_TRUE(island.WhiteTexels().empty());
}

// The layer has to follow the map by each of three routes: when the renderer starts, when the
// renderer rebuilds, and when the map is generated directly. The frame comes first because the
// renderer takes no texture before it has started.
TEST_F(CorruptionTest, TheSlimeLayerTakesEveryNewTexture) {
    Island island(Scene(Zone("[0, 0]", kThreeWide)));
    island.runtime.RunFrame(0.1);  // the renderer starts
    auto* slime = island.Obj("MainGrid/Slime").GetComponent<Engine::Tilemap>();
    EXPECT_EQ(slime->maskTexture, island.map->Texture());
    // The old texture is kept so that the rebuild can be shown to hand over a different one, not
    // the same one again.
    auto first = slime->maskTexture;
    island.Obj("MainGrid/Slime").GetComponent<Pebblefen::World::CorruptionRenderer>()->RebuildTextureFromZones();
    EXPECT_NE(slime->maskTexture, first);
    EXPECT_EQ(slime->maskTexture, island.map->Texture());
    island.map->Generate();
    EXPECT_EQ(slime->maskTexture, island.map->Texture());
}

// The old grid is destroyed and a frame run before the next island loads, so only one tagged grid
// is left to find. No command is called after the load: asking for the positions must be enough,
// and 16 cells in place of 4 show that they come from the new island.
TEST_F(CorruptionTest, AnIslandSwitchPaintsTheNewIslandAtItsFirstUse) {
    Island island(Scene(Zone("[0, 0]", kThreeWide)));
    ASSERT_EQ(island.map->GridPositions().size(), 4u);
    island.runtime.Destroy(island.Obj("MainGrid"));
    island.runtime.RunFrame(0.1);
    island.runtime.Scenes().LoadSceneNow(Engine::ParseYaml(Scene(Zone("[0, 0]", kSquare)), "Island2.yaml"), "Island2",
                                         Engine::LoadSceneMode::Additive);
    EXPECT_EQ(island.map->GridPositions().size(), 16u);
}

}  // namespace
