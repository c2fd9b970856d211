// Finder arrows: where an arrow stands for a target (the view's band at its top and bottom, the
// border point towards the target, its angle), and the arrow's frame step: parked once while
// hidden or while the target is on screen, out at the border again when it is not.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/world/FinderArrow.h"
#include "tasks/world/FinderArrowPlacement.h"

namespace {

using Pebblefen::Tasks::FinderArrowPlacement;
using Pebblefen::Tasks::FinderArrowView;
using Pebblefen::Tasks::PlaceFinderArrow;

struct PlacementCase {
    const char* name;
    Engine::Vec2 screenPoint;
    Engine::Vec2 target;
    bool shown;
    Engine::Vec2 position;
    float angle;
};

// A 9:16 view of half-height 10 around the origin: x within ±5.625, y within ±10; the band
// where a target still gets an arrow is y beyond ±8.5.
const PlacementCase kPlacements[] = {
    {"at the screen's centre", {0, 0}, {0, 0}, false, {}, 0},
    {"1 unit inside the top border (the band)", {0, 0}, {0, 9}, true, {0, 10}, 90},
    {"1 unit inside the bottom border (the band)", {0, 0}, {0, -9}, true, {0, -10}, -90},
    {"1 unit inside the left border", {0, 0}, {-4.625f, 0}, false, {}, 0},
    {"just inside the band's edge", {0, 0}, {0, 8.4f}, false, {}, 0},
    {"just outside the right border", {0, 0}, {5.7f, 0}, true, {5.625f, 0}, 0},
    {"far to the right", {0, 0}, {40, 0}, true, {5.625f, 0}, 0},
    {"far below", {0, 0}, {0, -30}, true, {0, -10}, -90},
    {"up and to the right: the side is met first", {0, 0}, {20, 20}, true, {5.625f, 5.625f}, 45},
    {"up and a little right: the top is met first", {0, 0}, {5, 40}, true, {1.25f, 10}, 82.875f},
    {"to the left, from a safe point above the centre", {0, 1}, {-20, 1}, true, {-5.625f, 1}, 180},
};

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, StandsOnTheBorderTowardsTheTarget) {
    const PlacementCase& c = GetParam();
    const FinderArrowView view{.Centre = {0, 0}, .HalfSize = {5.625f, 10}, .ScreenPoint = c.screenPoint};
    const FinderArrowPlacement placement = PlaceFinderArrow(view, c.target);
    ASSERT_EQ(placement.Shown, c.shown);
    if (!c.shown) return;
    EXPECT_NEAR(placement.Position.x, c.position.x, 1e-3f);
    EXPECT_NEAR(placement.Position.y, c.position.y, 1e-3f);
    EXPECT_NEAR(placement.Angle, c.angle, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(FinderArrow, Placement, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<PlacementCase>& param) {
                             std::string name;
                             for (const char* p = param.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// An arrow kind over a plain scene object, hidden on demand.
class PlainArrow final : public Pebblefen::Tasks::FinderArrow<Engine::GameObject> {
public:
    bool hidden = false;
    int clicks = 0;
    bool IsHidden() override { return hidden; }
    Engine::Vec2 GetPosition() override {
        auto* target = Target.Get();
        return target ? Engine::WorldPositionOf(*target) : Engine::Vec2{};
    }
    void Click() override { ++clicks; }
    std::shared_ptr<Engine::Sprite> ButtonSprite() override { return nullptr; }
};

struct ArrowWorld {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("Island1");
    Engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    Engine::Camera* camera = nullptr;
    Engine::GameObject& target = scene.CreateObject("Target");
    Engine::GameObject& arrowObject = scene.CreateObject("Arrow");
    Engine::GameObject& sprite = scene.CreateObject("Sprite");
    Engine::GameObject& icon = scene.CreateObject("Icon");
    PlainArrow* arrow = nullptr;

    ArrowWorld() {
        sprite.SetParent(&arrowObject);
        icon.SetParent(&arrowObject);
        cameraObject.tag = "MainCamera";
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->orthographicSize = 10;
        camera->SetPixelSize({540, 960});
        arrow = &arrowObject.AddComponent<PlainArrow>();
        arrow->Target = target.SelfRef();
        arrow->ArrowSprite = sprite.SelfRef();
        arrow->Icon = icon.AddComponent<Engine::Image>().SelfRef<Engine::Image>();
    }
    Engine::Vec2 ArrowAt() const { return Engine::WorldPositionOf(arrowObject); }
};

TEST(FinderArrow, StandsAtTheBorderTurnedTowardsAnOffScreenTargetWithItsIconUpright) {
    ArrowWorld w;
    w.target.GetTransform().localPosition = {30, 0};
    w.runtime.RunFrame(0.02);
    EXPECT_FALSE(w.arrow->IsParked());
    EXPECT_TRUE(w.sprite.ActiveSelf());
    EXPECT_NEAR(w.ArrowAt().x, 5.625f, 1e-3f);
    EXPECT_NEAR(w.ArrowAt().y, 0, 1e-3f);
    EXPECT_NEAR(w.arrowObject.GetTransform().localRotation, 180, 1e-3f);
    EXPECT_NEAR(w.icon.GetTransform().localRotation, -180, 1e-3f);
}

TEST(FinderArrow, ParksOnceFarRightWhileHiddenAndComesBack) {
    ArrowWorld w;
    w.target.GetTransform().localPosition = {0, -30};
    w.runtime.RunFrame(0.02);
    ASSERT_FALSE(w.arrow->IsParked());
    w.arrow->hidden = true;
    w.runtime.RunFrame(0.02);
    EXPECT_TRUE(w.arrow->IsParked());
    EXPECT_FALSE(w.sprite.ActiveSelf());
    // 5000 screen pixels to the right of the middle: 5000 / 48 pixels a unit.
    EXPECT_NEAR(w.ArrowAt().x, 5000.0f / 48.0f, 0.01f);
    // Parked once: moving it by hand shows it is left alone afterwards.
    w.arrowObject.GetTransform().localPosition = {1, 1};
    w.runtime.RunFrame(0.02);
    EXPECT_NEAR(w.ArrowAt().x, 1, 1e-4f);
    w.arrow->hidden = false;
    w.runtime.RunFrame(0.02);
    EXPECT_FALSE(w.arrow->IsParked());
    EXPECT_TRUE(w.sprite.ActiveSelf());
    EXPECT_NEAR(w.ArrowAt().y, -10, 1e-3f);
    EXPECT_NEAR(w.arrow->Angle(), -90, 1e-3f);
}

TEST(FinderArrow, ParksWhileTheTargetIsOnScreenOrTheIslandCameraIsOff) {
    ArrowWorld w;
    w.target.GetTransform().localPosition = {2, 3};
    w.runtime.RunFrame(0.02);
    EXPECT_TRUE(w.arrow->IsParked());
    // The camera moves away: the target is off screen now.
    w.cameraObject.GetTransform().localPosition = {0, 30};
    w.runtime.RunFrame(0.02);
    EXPECT_FALSE(w.arrow->IsParked());
    EXPECT_NEAR(w.ArrowAt().y, 20, 1e-3f);
    // The board covers the island (its camera off): no arrows.
    w.camera->SetEnabled(false);
    w.runtime.RunFrame(0.02);
    EXPECT_TRUE(w.arrow->IsParked());
}

}  // namespace
