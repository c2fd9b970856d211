/*
 * Checks the static helpers of Extensions on small scenes built in memory, against expected values
 * worked out by hand. The child tests build their tree through Family, while the camera and view
 * checks are tables of cases, one test run per row. Each test makes its own objects.
 */
#include "core/Extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Camera.h"

namespace {

using Engine::GameObject;
using Engine::Rect;
using Engine::Vec2;
using Pebblefen::Core::Extensions;

// A parent with children named as given; names starting with '-' are inactive.
struct Family {
    std::shared_ptr<GameObject> parent = GameObject::Create("Parent");
    explicit Family(std::vector<std::string> names) {
        for (auto& name : names) {
            auto child = GameObject::Create(name);
            child->SetParent(parent.get());
            if (name[0] == '-') child->SetActive(false);
        }
    }
};

TEST(ExtensionsTest, PathInSceneRunsFromTheRootDown) {
    auto root = GameObject::Create("Root");
    auto child = GameObject::Create("Child");
    auto leaf = GameObject::Create("Leaf");
    child->SetParent(root.get());
    leaf->SetParent(child.get());
    EXPECT_EQ(Extensions::GetPathInScene(*leaf), "Root/Child/Leaf");
    EXPECT_EQ(Extensions::GetPathInScene(*root), "Root");
}

TEST(ExtensionsTest, FindActiveChildCountsOnlyActiveChildren) {
    Family family({"A", "-B", "C"});
    EXPECT_EQ(Extensions::FindActiveChild(*family.parent, 0)->Name(), "A");
    // The index runs over active children alone: C is the third child, yet it is number 1 because
    // -B is passed over. Index 2 is past the last active child and gives null.
    EXPECT_EQ(Extensions::FindActiveChild(*family.parent, 1)->Name(), "C");
    EXPECT_EQ(Extensions::FindActiveChild(*family.parent, 2), nullptr);
}

TEST(ExtensionsTest, ForEachChildVisitsChildrenAddedDuringTheWalk) {
    Family family({"A", "B"});
    std::vector<std::string> seen;
    Extensions::ForEachChild(*family.parent, [&](GameObject& child) {
        seen.push_back(child.Name());
        // Only A adds a child, so the walk comes to an end. A child count taken before the walk
        // would stop it at B.
        if (child.Name() == "A") GameObject::Create("Late")->SetParent(family.parent.get());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "Late"}));
}

TEST(ExtensionsTest, UnixMicrosecondsCountFromTheEpoch) {
    using namespace std::chrono;
    EXPECT_EQ(Extensions::ToUnixTimeMicroseconds(Engine::UtcTime{}), 0);
    EXPECT_EQ(Extensions::ToUnixTimeMicroseconds(Engine::UtcTime(seconds(2) + microseconds(5))), 2'000'005);
}

// Legend: point, whether a 10 x 10 camera at the origin shows it (3 units shorter in total).
struct CameraCase {
    Vec2 point;
    bool shown;
};

class IsOnCameraTest : public ::testing::TestWithParam<CameraCase> {};

TEST_P(IsOnCameraTest, TrimsTheTopAndBottom) {
    EXPECT_EQ(Extensions::IsOnCamera(GetParam().point, Rect{0, 0, 10, 10}), GetParam().shown);
}

// The trim is 1.5 at the bottom and 1.5 at the top, so y from 1.5 to 8.5 is shown, both limits
// included. The sides are not trimmed: x = 0 and x = 10 are in, 10.1 is out.
INSTANTIATE_TEST_SUITE_P(Points, IsOnCameraTest,
                         ::testing::Values(CameraCase{{5, 5}, true}, CameraCase{{0, 5}, true},
                                           CameraCase{{10, 1.5f}, true}, CameraCase{{5, 8.5f}, true},
                                           CameraCase{{5, 1.4f}, false}, CameraCase{{5, 8.6f}, false},
                                           CameraCase{{10.1f, 5}, false}));

TEST(ExtensionsTest, OverlapPointCastsARayThroughThePolygon) {
    const std::vector<Vec2> triangle{{0, 0}, {4, 0}, {0, 4}};
    EXPECT_TRUE(Extensions::OverlapPoint({1, 1}, triangle));
    EXPECT_FALSE(Extensions::OverlapPoint({3, 3}, triangle));
    EXPECT_FALSE(Extensions::OverlapPoint({-1, 1}, triangle));
    EXPECT_FALSE(Extensions::OverlapPoint({1, 1}, {}));
}

// DrawCircle accepts this because it needs no more than SetPixel. The set holds a pixel once
// however often it is drawn, so its size counts distinct pixels.
struct PixelRecorder {
    std::set<std::pair<int, int>> pixels;
    void SetPixel(int i, int j, Engine::Color) { pixels.insert({i, j}); }
};

TEST(ExtensionsTest, DrawCircleLeavesOutPointsAtExactlyTheRadius) {
    PixelRecorder tex;
    EXPECT_EQ(&Extensions::DrawCircle(tex, Engine::Color::White(), 10, 20), &tex);
    // (12, 22) is 2 off both ways, and 4 + 4 = 8 is under 3 squared; (13, 20) is exactly 3 away
    // and stays out. Offsets from -2 to 2 both ways give 5 x 5 = 25 pixels.
    EXPECT_EQ(tex.pixels.size(), 25u);
    EXPECT_TRUE(tex.pixels.count({12, 22}));
    EXPECT_FALSE(tex.pixels.count({13, 20}));
}

}  // namespace

namespace {

// Legend: the camera's place, orthographic size and screen in pixels -> the rectangle it sees.
struct ViewCase {
    Vec2 position;
    float size;
    Vec2 screen;
    Rect seen;
};

class OrthographicBoundsTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(OrthographicBoundsTest, IsCentredOnTheCameraAndAsWideAsTheScreen) {
    auto object = GameObject::Create("Main Camera");
    object->GetTransform().localPosition = GetParam().position;
    auto& camera = object->AddComponent<Engine::Camera>();
    camera.orthographicSize = GetParam().size;
    camera.SetPixelSize(GetParam().screen);
    const Rect r = Extensions::OrthographicBounds(camera);
    EXPECT_FLOAT_EQ(r.x, GetParam().seen.x);
    EXPECT_FLOAT_EQ(r.y, GetParam().seen.y);
    EXPECT_FLOAT_EQ(r.w, GetParam().seen.w);
    EXPECT_FLOAT_EQ(r.h, GetParam().seen.h);
}

// Height is twice the size, and width is height times screen width over screen height: size 5 on
// 540 x 960 gives 10 high and 5.625 wide. The corner lies half of each back from the camera, so in
// the second case x is 3 - 8 = -5 and y is -2 - 8 = -10.
INSTANTIATE_TEST_SUITE_P(Cameras, OrthographicBoundsTest,
                         ::testing::Values(ViewCase{{0, 0}, 5, {540, 960}, {-2.8125f, -5, 5.625f, 10}},
                                           ViewCase{{3, -2}, 8, {1000, 1000}, {-5, -10, 16, 16}},
                                           ViewCase{{0, 0}, 1, {1920, 1080}, {-16.0f / 9, -1, 32.0f / 9, 2}}));

}  // namespace
