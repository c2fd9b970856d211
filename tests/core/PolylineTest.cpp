// An outline's corners, area, centre and extent in cells.
#include <gtest/gtest.h>

#include <memory>

#include "core/Polyline.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TileGrid.h"

using Pebblefen::Core::Polyline;

TEST(PolylineTest, ANewOutlineIsALineAndAResetOneASquare) {
    Polyline line;
    EXPECT_EQ(line.nodes, (std::vector<Engine::Vec2>{{-3, 0}, {3, 0}}));
    EXPECT_FLOAT_EQ(line.GetArea(), 0.0f);
    line.offset = {1, 1};
    line.Reset(2);
    EXPECT_EQ(line.nodes.size(), 4u);
    EXPECT_FLOAT_EQ(line.GetArea(), 16.0f);
    EXPECT_EQ(line.Nodes().front(), (Engine::Vec2{-1, 3}));  // the offset is added when read
}

TEST(PolylineTest, InsertingAndRemovingNodes) {
    Polyline line;
    line.offset = {1, 0};
    line.InsertScreenPoint({5, 5}, 1);          // stored less the offset
    line.InsertScreenPoint({7, 7}, 99, false);  // past the end: appended as it is
    EXPECT_EQ(line.nodes, (std::vector<Engine::Vec2>{{-3, 0}, {4, 5}, {3, 0}, {7, 7}}));
    line.RemoveNode(0);
    line.RemoveNode(10);  // nothing there
    EXPECT_EQ(line.nodes.size(), 3u);
    line.ReplaceNodes({{0, 0}, {4, 0}, {0, 4}});
    EXPECT_EQ(line.offset, (Engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(line.GetArea(), 8.0f);
}

TEST(PolylineTest, CentreAndExtentInCellsOfAGrid) {
    auto gridObject = Engine::GameObject::Create("Grid");
    auto& grid = gridObject->AddComponent<Engine::TileGrid>();
    auto object = Engine::GameObject::Create("Zone");
    auto& line = object->AddComponent<Polyline>();
    object->GetTransform().localPosition = {10, 0};
    line.nodes = {{-2.5f, 1}, {2.5f, 1}, {2.5f, -1}, {-2.5f, -1}};
    // Cells 7 and 12 across, 1 and -1 up: the mean truncates toward zero.
    EXPECT_EQ(line.GetCenterGrid(grid), (Engine::Cell{9, 0}));
    EXPECT_EQ(line.GetIsoBoundingBox(grid), std::make_pair(5, 2));
    line.nodes.clear();
    EXPECT_EQ(line.GetCenterGrid(grid), (Engine::Cell{0, 0}));
    EXPECT_EQ(line.GetIsoBoundingBox(grid), std::make_pair(0, 0));
}
