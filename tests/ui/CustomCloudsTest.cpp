// The clouds over an island picture: one quad per cloud in one mesh, drawn in a single call and
// cut by the mask above them.
#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Painter.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiSystem.h"
#include "ui/CustomClouds.h"

namespace {

using Pebblefen::Ui::CloudItem;
using Pebblefen::Ui::CustomClouds;

// A cloud's offset is its lower-left corner and its third number the depth of all four corners.
// The corners go lower left, lower right, upper left, upper right: cloud "b" at (-30, 5) with size
// 100 by 50 ends at (70, 55).
TEST(CloudMesh, FourCornersAndTwoTrianglesPerCloudInListOrder) {
    CustomClouds clouds;
    clouds.CloudWidth = 100;
    clouds.CloudHeight = 50;
    clouds.SetClouds({CloudItem{"a", {10, 20}, 0}, CloudItem{"b", {-30, 5}, 2}}, "Atlas/World/Cloud");
    const auto& mesh = clouds.GetMesh();
    EXPECT_EQ(mesh.Name, "Clouds Mesh");
    using V = std::array<float, 3>;
    EXPECT_EQ(
        mesh.Vertices,
        (std::vector<V>{
            {10, 20, 0}, {110, 20, 0}, {10, 70, 0}, {110, 70, 0}, {-30, 5, 2}, {70, 5, 2}, {-30, 55, 2}, {70, 55, 2}}));
    // Each cloud adds four vertices, so the second one repeats the first one's pattern with 4
    // added to each index.
    EXPECT_EQ(mesh.Triangles, (std::vector<int>{0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5}));
    ASSERT_EQ(mesh.Uv.size(), 8u);
    // Vertices 5 and 6 are the second cloud's lower right and upper left corners, so u grows to
    // the right and v grows upwards.
    EXPECT_EQ(mesh.Uv[5].x, 1);
    EXPECT_EQ(mesh.Uv[6].y, 1);
    for (const auto& n : mesh.Normals) EXPECT_EQ(n, (V{0, 0, -1}));
    // Every SetClouds rebuilds the whole mesh.
    clouds.SetClouds({}, "Atlas/World/Cloud");
    EXPECT_TRUE(clouds.GetMesh().Vertices.empty());
    EXPECT_TRUE(clouds.GetMesh().Triangles.empty());
}

// Keeps what the last mesh call received and counts the calls; the other drawing calls do nothing.
// The clip is copied at the moment of drawing, so a clip set later cannot change what the test
// sees.
struct MeshPainter : Engine::Painter {
    void FillRect(const Engine::Rect&, Engine::Color) override {}
    void DrawTexture(const Engine::Texture&, const Engine::Rect&, const Engine::Rect&, Engine::Color,
                     const Engine::DrawOptions&) override {}
    void DrawText(const std::string&, const Engine::TextStyle&, const Engine::Rect&, Engine::Color) override {}
    void SetClip(const std::optional<Engine::Rect>& c) override { clip = c; }
    // The same white sprite answers for any address, so the clouds can be drawn without a loaded
    // atlas.
    std::shared_ptr<Engine::Sprite> SpriteAt(const std::string&) override { return sprite; }
    void DrawMesh(const Engine::Texture&, const std::vector<Engine::MeshVertex>& v, const std::vector<int>& i,
                  Engine::Color) override {
        ++calls;
        vertices = v;
        indices = i;
        clipAtDraw = clip;
    }
    std::shared_ptr<Engine::Sprite> sprite =
        Engine::Sprite::Whole(Engine::Texture::FromPixels(4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFF)));
    std::optional<Engine::Rect> clip, clipAtDraw;
    std::vector<Engine::MeshVertex> vertices;
    std::vector<int> indices;
    int calls = 0;
};

TEST(CloudMesh, IsDrawnInOneCallOnTheElementsPivotInsideItsMask) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    // 1080 x 1920 units on 540 x 960 pixels; the mask is the middle 400 x 400 units.
    auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Canvas
    components:
      - {type: Canvas}
      - {type: CanvasScaler, referenceResolution: [1080, 1920], matchWidthOrHeight: 0.5}
    children:
      - name: Frame
        rect: {anchor: [0.5, 0.5], size: [400, 400]}
        components: [{type: RectMask2D}]
        children:
          - name: Clouds
            rect: {anchor: [0.5, 0.5], pivot: [0.5, 0.5], size: [400, 400]}
            components: [{type: CustomClouds, CloudWidth: 320, CloudHeight: 200}]
)",
                                                                  "Clouds.yaml"),
                                                "Clouds", Engine::LoadSceneMode::Additive);
    auto* clouds = scene.Find("Canvas/Frame/Clouds")->GetComponent<CustomClouds>();
    // The mask reaches 200 units to each side of the middle, so the third cloud, starting at 500,
    // lies beyond it. It is still among the 12 vertices: cutting is left to the clip and no quad
    // is dropped from the mesh.
    clouds->SetClouds({CloudItem{"", {0, 0}, 0}, CloudItem{"", {-320, -200}, 0}, CloudItem{"", {500, 0}, 0}},
                      "Atlas/World/Cloud");
    // The screen size comes before the layout, since it sets the canvas scale: 540 pixels for 1080
    // units make 0.5.
    ui.SetScreenSize({540, 960});
    ui.Layout();
    MeshPainter painter;
    for (const auto& e : ui.Frame().Elements())
        if (e.graphic == clouds) {
            // The test hands the element's clip to the painter itself before it calls Draw
            // directly.
            painter.SetClip(e.clip);
            e.graphic->Draw(painter, e);
        }
    ASSERT_EQ(painter.calls, 1) << "one mesh, one call";
    ASSERT_EQ(painter.vertices.size(), 12u);
    EXPECT_EQ(painter.indices.size(), 18u);
    // The first cloud's lower-left corner is the pivot, the screen's middle; 320 units right and
    // 200 up are 160 and 100 pixels.
    EXPECT_FLOAT_EQ(painter.vertices[0].position.x, 270);
    EXPECT_FLOAT_EQ(painter.vertices[0].position.y, 480);
    EXPECT_FLOAT_EQ(painter.vertices[3].position.x, 430);
    // Pixels count downwards while units count upwards, so 200 units up turn 480 into 480 - 100 =
    // 380. The v coordinate is turned over in the same way.
    EXPECT_FLOAT_EQ(painter.vertices[3].position.y, 380);
    EXPECT_FLOAT_EQ(painter.vertices[0].uv.y, 1) << "the sprite's bottom edge";
    EXPECT_FLOAT_EQ(painter.vertices[3].uv.y, 0);
    ASSERT_TRUE(painter.clipAtDraw) << "cut by the mask: the third cloud reaches past it";
    // The mask's 400 units are 200 pixels around the middle at 270, so its left edge is at 170.
    EXPECT_FLOAT_EQ(painter.clipAtDraw->x, 170);
    EXPECT_FLOAT_EQ(painter.clipAtDraw->w, 200);
}

// An explored island's cover bursts: the clouds drift out from their middle while they fade, and
// once faded they are gone; an empty cover has nothing to burst.
TEST(CloudMesh, ABurstDriftsTheCloudsApartThenLeavesNone) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto& scene = runtime.Scenes().LoadSceneNow(
        Engine::ParseYaml("objects:\n  - {name: Clouds, components: [{type: CustomClouds}]}\n", "Burst.yaml"), "Burst",
        Engine::LoadSceneMode::Additive);
    auto* clouds = scene.Find("Clouds")->GetComponent<CustomClouds>();
    clouds->AnimateClear();
    EXPECT_FALSE(clouds->IsClearing()) << "no clouds, no burst";
    clouds->SetClouds({CloudItem{"", {-10, 0}, 0}, CloudItem{"", {10, 0}, 0}}, "Atlas/World/Cloud");
    clouds->AnimateClear();
    ASSERT_TRUE(clouds->IsClearing());
    runtime.RunFrame(0.1);
    runtime.RunFrame(0.2);
    // After 0.3 seconds the burst is still running, and the list keeps both clouds with their
    // offsets changed in place.
    ASSERT_EQ(clouds->Clouds.size(), 2u);
    EXPECT_LT(clouds->Clouds[0].Offset.x, -10) << "the left cloud drifts left";
    EXPECT_GT(clouds->Clouds[1].Offset.x, 10) << "the right cloud drifts right";
    EXPECT_EQ(clouds->GetMesh().Vertices.size(), 8u) << "still drawn while it fades";
    // Together with the two frames above this makes 0.8 seconds, enough for the fade to finish and
    // for both the list and the mesh to be emptied.
    for (int i = 0; i < 5; ++i) runtime.RunFrame(0.1);
    EXPECT_FALSE(clouds->IsClearing());
    EXPECT_TRUE(clouds->Clouds.empty());
    EXPECT_TRUE(clouds->GetMesh().Vertices.empty());
    // A new cover after the burst stands still.
    clouds->SetClouds({CloudItem{"", {3, 4}, 0}}, "Atlas/World/Cloud");
    // An unchanged offset after a frame shows that no drift is left over from the finished burst.
    runtime.RunFrame(0.1);
    EXPECT_FLOAT_EQ(clouds->Clouds[0].Offset.x, 3);
}

}  // namespace
