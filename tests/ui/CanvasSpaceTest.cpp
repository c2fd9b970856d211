// Canvas space: screen points of canvas objects, points under the screen, and one rectangle in
// another's local units, on an overlay canvas and on a camera canvas.
#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "ui/CanvasSpace.h"

namespace {

using Pebblefen::Ui::CanvasSpace;

// A 1080 x 1920 canvas on a 540 x 960 screen: one unit is half a pixel.
std::string Scene(const char* mode) {
    return std::string(R"(
objects:
  - name: UI Camera
    tag: CanvasCamera
    position: [5, 2]
    components: [{type: Camera, orthographicSize: 4.8, enabled: false}]
  - name: Canvas
    components:
      - {type: Canvas, renderMode: )") +
           mode + R"(}
      - {type: CanvasScaler, referenceResolution: [1080, 1920], matchWidthOrHeight: 0.5}
    children:
      - name: Panel
        rect: {anchor: [0.5, 0.5], pivot: [0.5, 0.5], size: [400, 200], pos: [0, 0]}
        children:
          - name: Corner
            rect: {anchor: [0, 0], pivot: [0, 0], size: [100, 50], pos: [20, 10]}
  - name: Loose
)";
}

class Space : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        runtime.Scenes().LoadSceneNow(Engine::ParseYaml(Scene(GetParam()), "Space.yaml"), "Space",
                                      Engine::LoadSceneMode::Additive);
        ui.SetScreenSize({540, 960});
        ui.Layout();
    }
    const Engine::GameObject& At(const char* path) { return *runtime.Scenes().FindByPath(path); }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
};

TEST_P(Space, ConvertsPointsAndRectangles) {
    const bool overlay = std::string(GetParam()) == "ScreenSpaceOverlay";
    auto* camera = CanvasSpace::GetCanvasCamera(At("Canvas/Panel/Corner"));
    EXPECT_EQ(camera != nullptr, !overlay);
    EXPECT_EQ(CanvasSpace::GetCanvasCamera(At("Loose")), nullptr) << "no canvas above";

    const auto centre = CanvasSpace::GetScreenPoint(At("Canvas/Panel"));
    ASSERT_TRUE(centre);
    EXPECT_FLOAT_EQ(centre->x, 270);
    EXPECT_FLOAT_EQ(centre->y, 480);
    EXPECT_FALSE(CanvasSpace::GetScreenPoint(At("Loose")));

    const Engine::Vec2 under = CanvasSpace::ScreenToWorldPointInRect({270, 480}, At("Canvas/Panel"));
    if (overlay) {
        EXPECT_FLOAT_EQ(under.x, 270);
        EXPECT_FLOAT_EQ(under.y, 480);
    } else {
        EXPECT_NEAR(under.x, 5, 1e-4) << "the screen's middle is the camera's position";
        EXPECT_NEAR(under.y, 2, 1e-4);
    }

    // A rectangle in itself is its own local rectangle around its pivot; a child's sits at its
    // offset from the panel's lower-left corner.
    const auto self = CanvasSpace::GetRectInLocalSpace(At("Canvas/Panel"), At("Canvas/Panel"));
    ASSERT_TRUE(self);
    EXPECT_FLOAT_EQ(self->x, -200);
    EXPECT_FLOAT_EQ(self->y, -100);
    EXPECT_FLOAT_EQ(self->w, 400);
    EXPECT_FLOAT_EQ(self->h, 200);
    const auto corner = CanvasSpace::GetRectInLocalSpace(At("Canvas/Panel/Corner"), At("Canvas/Panel"));
    ASSERT_TRUE(corner);
    EXPECT_FLOAT_EQ(corner->x, -180);
    EXPECT_FLOAT_EQ(corner->y, -90);
    EXPECT_FLOAT_EQ(corner->w, 100);
    EXPECT_FLOAT_EQ(corner->h, 50);
    EXPECT_FALSE(CanvasSpace::GetRectInLocalSpace(At("Loose"), At("Canvas/Panel")));
}

INSTANTIATE_TEST_SUITE_P(Canvases, Space, testing::Values("ScreenSpaceOverlay", "ScreenSpaceCamera"));

}  // namespace
