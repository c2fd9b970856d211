// Walks over the walkable cells: the points a walk passes (start, turns, destination), and no walk
// to or from a cell that is not walkable or cut off.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/NavigationGrid.h"
#include "platform/ui/TileGrid.h"

using namespace Engine;

namespace {

// An L of cells round a pond: the bottom row x 0..4 at y 0, the right column x 4 at y 0..4, and
// an island cell (0, 4) that no side reaches.
class NavigationPaths : public UiTest::UiFixture {
protected:
    NavigationGrid& Grid() {
        Load(
            "  - name: Walkable\n"
            "    components: [{type: TileGrid}, {type: NavigationGrid, walkable: [[0, 0, 4, 0], [4, 0, 4, 4], [0, 4, 0, "
            "4]]}]\n");
        return *Obj("Walkable").GetComponent<NavigationGrid>();
    }
};

struct PathCase {
    const char* name;
    Vec2 from, to;
    bool found;
    std::vector<Vec2> corners;
};

class NavigationPathCases : public NavigationPaths, public testing::WithParamInterface<PathCase> {};

TEST_P(NavigationPathCases, PassTheTurnsBetweenTheTwoPositions) {
    const PathCase& c = GetParam();
    NavigationGrid& grid = Grid();
    NavigationPath path;
    path.corners.push_back({99, 99});  // a path reused: the old points go
    EXPECT_EQ(grid.CalculatePath(c.from, c.to, path), c.found) << c.name;
    EXPECT_EQ(grid.PathExists(c.from, c.to), c.found) << c.name;
    ASSERT_EQ(path.corners.size(), c.corners.size()) << c.name;
    for (std::size_t i = 0; i < c.corners.size(); ++i) {
        EXPECT_NEAR(path.corners[i].x, c.corners[i].x, 1e-4) << c.name << " point " << i;
        EXPECT_NEAR(path.corners[i].y, c.corners[i].y, 1e-4) << c.name << " point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, NavigationPathCases,
    testing::Values(
        PathCase{"within one cell", {0.2f, 0.2f}, {0.8f, 0.7f}, true, {{0.2f, 0.2f}, {0.8f, 0.7f}}},
        PathCase{"along the row", {0.5f, 0.5f}, {3.2f, 0.4f}, true, {{0.5f, 0.5f}, {3.2f, 0.4f}}},
        PathCase{"round the corner", {0.5f, 0.5f}, {4.5f, 3.5f}, true, {{0.5f, 0.5f}, {4.5f, 0.5f}, {4.5f, 3.5f}}},
        PathCase{"to a cut-off cell", {0.5f, 0.5f}, {0.5f, 4.5f}, false, {}},
        PathCase{"into the pond", {0.5f, 0.5f}, {2.5f, 2.5f}, false, {}},
        PathCase{"from the pond", {2.5f, 2.5f}, {0.5f, 0.5f}, false, {}}));

}  // namespace
