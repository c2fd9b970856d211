// The trail's arithmetic: the cells a route crosses, the pulse along it, the footprints' turn and
// colours; the integer line walk; and the spline traveller.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/WorldTransform.h"
#include "world/path/BezierWalker.h"
#include "world/path/GridLine.h"
#include "world/path/PathTrail.h"

using namespace Pebblefen::World;
using Engine::Vec2;

namespace {

// The tests rely on the default grid having cells one unit wide, with centres at .5 coordinates.
Engine::TileGrid UnitGrid() { return Engine::TileGrid{}; }

TEST(PathTrail, ARouteGivesEachCellItCrossesOnceInWalkingOrder) {
    const auto grid = UnitGrid();
    std::vector<Vec2> cells;
    // Out along a row and back over the same cells: each cell once, in the order first met.
    PathTrail::GridRoute({{0.5f, 0.5f}, {3.5f, 0.5f}, {0.5f, 0.5f}}, grid, cells);
    EXPECT_EQ(cells, (std::vector<Vec2>{{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}, {3.5f, 0.5f}}));
}

TEST(PathTrail, TheLastCornerAddsNoPointOfItsOwn) {
    const auto grid = UnitGrid();
    std::vector<Vec2> cells;
    // 0, 0.5, 1.0, 1.5 are taken along a segment 2 long; its end (2.0, in the next cell) is not.
    PathTrail::GridRoute({{0.1f, 0.5f}, {2.1f, 0.5f}}, grid, cells);
    EXPECT_EQ(cells, (std::vector<Vec2>{{0.5f, 0.5f}, {1.5f, 0.5f}}));
}

TEST(PathTrail, FewerThanTwoCornersOrADestinationInTheSameCellLayNothingPastTheFoxsCell) {
    const auto grid = UnitGrid();
    // The list starts with a stray point to show that a route too short to walk still clears the
    // caller's old content.
    std::vector<Vec2> cells{{9, 9}};
    PathTrail::GridRoute({{0.5f, 0.5f}}, grid, cells);
    EXPECT_TRUE(cells.empty()) << "the list is cleared";
    // The segment is about 0.78 long, so it is sampled at 0 and 0.5. Both points lie in the same
    // cell, which is entered once.
    PathTrail::GridRoute({{0.2f, 0.2f}, {0.8f, 0.7f}}, grid, cells);
    EXPECT_EQ(cells.size(), 1u) << "only the fox's own cell, which gets no footprint";
}

TEST(PathTrail, WithoutRepeatingOneBandOfThreeRunsTheTrailOncePerPeriod) {
    constexpr std::size_t kCells = 8;
    const double period = kCells * PathTrail::SecondsPerCell;
    std::set<int> pulses;
    // The 400 steps cover one period from 0 up to, but not including, its end.
    for (int step = 0; step < 400; ++step) {
        const double t = period * step / 400.0;
        const int pulse = PathTrail::Pulse(t, kCells);
        pulses.insert(pulse);
        int banded = 0;
        // Counting starts at 1 because index 0 is the fox's own cell and has no footprint. A
        // negative slot means the footprint is outside the band.
        for (std::size_t i = 1; i < kCells; ++i)
            if (PathTrail::BandSlot(i, pulse, 0, kCells) >= 0) ++banded;
        EXPECT_LE(banded, 3) << "at t=" << t;
    }
    EXPECT_EQ(*pulses.begin(), 0);
    // The pulse reaches the cell count itself, one past the last index, so it must not be used
    // directly as an index into the cells.
    EXPECT_EQ(*pulses.rbegin(), static_cast<int>(kCells));
    EXPECT_EQ(PathTrail::Pulse(period + 0.01, kCells), PathTrail::Pulse(0.01, kCells)) << "the next period starts over";
}

struct BandCase {
    std::size_t index;
    int pulse, repeat;
    int slot;
};

TEST(PathTrail, BandSlotsFollowTheFootprintsPlaceAroundThePulse) {
    // Without repeating, the slot is index - pulse + 1 when that lies in 0 to 2, and -1 otherwise:
    // index 5 at pulse 4 gives 2, index 6 gives -1. With repeat 3 the value wraps and stays
    // non-negative: index 6 gives 3, which becomes 0, and index 1 gives -2, which becomes 1.
    const BandCase cases[] = {
        {3, 4, 0, 0},  {4, 4, 0, 1}, {5, 4, 0, 2}, {6, 4, 0, -1}, {2, 4, 0, -1},  // one band on 10 cells
        {0, 0, 0, 1},  {1, 0, 0, 2},                                              // the band enters
        {6, 4, 3, 0},  {7, 4, 3, 1}, {8, 4, 3, 2}, {1, 4, 3, 1},                  // repeated every 3
        {4, 4, -1, 1},                                                            // no interval: one band
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathTrail::BandSlot(c.index, c.pulse, c.repeat, 10), c.slot)
            << "footprint " << c.index << ", pulse " << c.pulse << ", repeat " << c.repeat;
}

TEST(PathTrail, FootprintsPointAlongTheRouteAndTheLastKeepsNoTurn) {
    // The route holds a turn, a repeated point and a step back along x. The expected angles fit a
    // direction taken from the next cell to the current one, with the third argument added in
    // degrees. The first and last cells give 0 whatever that argument is.
    const std::vector<Vec2> route{{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 1.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}};
    EXPECT_FLOAT_EQ(PathTrail::Rotation(route, 0, 10), 0) << "the fox's cell";
    EXPECT_FLOAT_EQ(PathTrail::Rotation(route, 1, 10), -90 + 10) << "from (1.5, 0.5) to (1.5, 1.5): d points down";
    EXPECT_FLOAT_EQ(PathTrail::Rotation(route, 2, 0), 0) << "a zero step has no direction";
    EXPECT_FLOAT_EQ(PathTrail::Rotation(route, 3, 0), 0 + 0.0f) << "towards +x from (0.5, 1.5): d = (1, 0)";
    EXPECT_FLOAT_EQ(PathTrail::Rotation(route, 4, 25), 0) << "the last footprint";
}

TEST(PathTrail, TheGradientIsEvenlySpaced) {
    const std::vector<Engine::Color> stops{{1, 1, 1, 1}, {1, 0, 0, 0.5f}};
    EXPECT_EQ(PathTrail::Gradient(stops, 0), (Engine::Color{1, 1, 1, 1}));
    // Halfway between two stops each channel is averaged, alpha included: (1 + 0.5) / 2 = 0.75.
    EXPECT_EQ(PathTrail::Gradient(stops, 0.5f), (Engine::Color{1, 0.5f, 0.5f, 0.75f}));
    // At exactly 1 the result is the last stop, so the lookup must not read a stop beyond it. An
    // empty list, below, falls back to white.
    EXPECT_EQ(PathTrail::Gradient(stops, 1), (Engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(PathTrail::Gradient({}, 0.5f), Engine::Color::White());
}

struct LineCase {
    Engine::Cell a, b;
    std::vector<Engine::Cell> cells;
};

TEST(GridLineTest, WalksEveryCellFromTheLowerX) {
    // Each line has max(|dx|, |dy|) + 1 cells, and the shorter axis is rounded. From (0, 0) to (1,
    // 3), x is 1/3 at y = 1 and 2/3 at y = 2, giving 0 and then 1. With equal x, the walk starts
    // at the first cell given.
    const LineCase cases[] = {
        {{0, 0}, {0, 0}, {{0, 0}}},
        {{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{3, 1}, {0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},  // from the lower x whatever the order
        {{0, 0}, {0, -2}, {{0, 0}, {0, -1}, {0, -2}}},
        {{0, 0}, {2, 2}, {{0, 0}, {1, 1}, {2, 2}}},
        {{0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridLine(c.a, c.b), c.cells) << "(" << c.a.x << "," << c.a.y << ")-(" << c.b.x << "," << c.b.y << ")";
}

TEST(BezierWalkerTest, TravelsAtItsSpeedByLengthAndRewinds) {
    auto object = Engine::GameObject::Create("Traveller");
    auto& walker = object->AddComponent<BezierWalker>();
    // A straight curve 3 long with its handles on the line.
    walker.Points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    walker.Speed = 2;
    EXPECT_NEAR(walker.Length(), 3, 1e-3);
    walker.Execute(0.5f);
    EXPECT_NEAR(Engine::WorldPositionOf(*object).x, 1, 0.05);
    // Five seconds would cover 10 more units on a curve 3 long, so the distance has to be clamped
    // to the end.
    walker.Execute(5);
    EXPECT_NEAR(Engine::WorldPositionOf(*object).x, 3, 1e-3) << "stops at the end";
    EXPECT_TRUE(walker.AtEnd());
    // Rewinding moves the object back at once, without another Execute, and resets the travelled
    // distance.
    walker.Rewind();
    EXPECT_EQ(Engine::WorldPositionOf(*object), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(walker.Travelled(), 0);
}

TEST(BezierWalkerTest, TheFixedDepthWalkerKeepsItsDepth) {
    auto object = Engine::GameObject::Create("Traveller");
    auto& walker = object->AddComponent<BezierWalkerWithSpeedZ>();
    walker.Points = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    walker.FixedZ = -5;
    // Depth starts away from FixedZ, so a single short step must overwrite it, even though the
    // curve itself carries no depth.
    walker.Depth = 3;
    walker.Execute(0.1f);
    EXPECT_FLOAT_EQ(walker.Depth, -5);
}

}  // namespace
