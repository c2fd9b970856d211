// The world map's title: the island nearest the middle of the screen names it (a later island
// only when strictly nearer), its picture and visit button show only within 250 screen units of
// the middle, and a map without islands keeps its title and hides both; the shipped world map
// follows its islands as the sea scrolls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/QuietLog.h"
#include "world/travel/WorldMapIslandView.h"
#include "world/travel/WorldMapTitleController.h"

namespace {

using Pebblefen::World::WorldMapIslandView;
using Pebblefen::World::WorldMapTitleController;

TEST(WorldMapTitleNearest, PicksTheNearestAndKeepsTheEarlierOnATie) {
    struct Case {
        const char* name;
        std::vector<Engine::Vec2> positions;
        int index;
        float distance;
    };
    const Engine::Vec2 center{540, 960};
    const std::vector<Case> cases = {
        {"no island", {}, -1, 0},
        {"one far island", {{540, 1460}}, 0, 500},
        {"a later island strictly nearer", {{540, 1160}, {640, 960}}, 1, 100},
        {"a tie keeps the earlier", {{440, 960}, {640, 960}}, 0, 100},
        {"an earlier nearer stays", {{540, 1000}, {540, 700}, {540, 1100}}, 0, 40},
    };
    for (const auto& c : cases) {
        const auto nearest = WorldMapTitleController::NearestTo(c.positions, center);
        EXPECT_EQ(nearest.Index, c.index) << c.name;
        if (c.index >= 0) {
            EXPECT_FLOAT_EQ(nearest.Distance, c.distance) << c.name;
        }
    }
}

// A world map of the given islands (name and place from the middle of the screen, in canvas
// units equal to pixels) under a scrolling content object.
class WorldMapTitle : public testing::Test {
protected:
    void Load(const std::vector<std::pair<std::string, Engine::Vec2>>& islands) {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
        std::string children;
        for (std::size_t i = 0; i < islands.size(); ++i)
            children += "              - {name: Island" + std::to_string(i) +
                        ", rect: {anchor: [0.5, 0.5], size: [300, 300], pos: [" + std::to_string(islands[i].second.x) +
                        ", " + std::to_string(islands[i].second.y) + "]}, components: [{type: WorldMapIslandView}]}\n";
        const std::string scene = R"(
objects:
  - name: Canvas
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - name: Map
        rect: {stretch: true}
        components:
          - {type: WorldMapTitleController, IslandContentParent: Canvas/Map/Content, TitleImage: Canvas/Map/TitleImage,
             TitleText: Canvas/Map/Title, VisitButton: Canvas/Map/Visit}
        children:
          - {name: Title, rect: {anchor: [0.5, 1], size: [800, 100], pos: [0, -80]}, components: [{type: Text, text: "World map"}]}
          - {name: TitleImage, rect: {anchor: [0.5, 1], size: [900, 140], pos: [0, -80]}, components: [{type: Image}]}
          - {name: Visit, rect: {anchor: [0.5, 0], size: [300, 100], pos: [0, 120]}, components: [{type: Image}, {type: Button}]}
          - name: Content
            rect: {stretch: true}
)" + (islands.empty() ? std::string("            children: []\n") : "            children:\n" + children);
        auto& loaded = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(scene, "WorldMap.yaml"), "WorldMap",
                                                     Engine::LoadSceneMode::Additive);
        map = loaded.FindObjectOfType<WorldMapTitleController>();
        ASSERT_NE(map, nullptr);
        for (auto* island : loaded.Find("Canvas/Map/Content")->GetComponentsInChildren<WorldMapIslandView>(true))
            island->IslandData.IslandName =
                islands[static_cast<std::size_t>(std::stoi(island->Owner()->Name().substr(6)))].first;
        map->Construct(std::shared_ptr<Engine::UiSystem>(&ui, [](Engine::UiSystem*) {}));
        Frame();
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    void Frame() {
        ui.Layout();
        runtime.RunFrame(0.1);
    }
    // Scrolls the map's content by `delta` canvas units.
    void Scroll(Engine::Vec2 delta) {
        auto& content = map->IslandContentParent->GetTransform().anchoredPosition;
        content.x += delta.x;
        content.y += delta.y;
        Frame();
    }
    std::string Title() const { return map->TitleText->text; }
    bool Shown() const { return map->TitleImage->ActiveSelf() && map->VisitButton->Owner()->ActiveSelf(); }
    bool Hidden() const { return !map->TitleImage->ActiveSelf() && !map->VisitButton->Owner()->ActiveSelf(); }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    WorldMapTitleController* map = nullptr;
};

TEST_F(WorldMapTitle, TitlesTheIslandNearestTheMiddleAndShowsVisitOnlyWhenClose) {
    Load({{"Pebble Cove", {0, 0}}, {"Fern Hollow", {0, 700}}, {"Driftwood Isle", {0, 1400}}});
    EXPECT_EQ(map->Islands().size(), 3u);
    EXPECT_EQ(map->ScreenCenter(), (Engine::Vec2{540, 960}));
    EXPECT_TRUE(map->HasIsland());
    EXPECT_EQ(Title(), "Pebble Cove");
    EXPECT_TRUE(Shown());

    // Halfway between two islands: the nearest is 350 units off, so the title stays but the
    // picture and the button go.
    Scroll({0, -350});
    EXPECT_TRUE(Title() == "Pebble Cove" || Title() == "Fern Hollow") << Title();
    EXPECT_TRUE(Hidden());

    Scroll({0, -200});  // Fern Hollow 150 units off the middle
    EXPECT_EQ(Title(), "Fern Hollow");
    EXPECT_TRUE(Shown());

    Scroll({0, -710});  // Driftwood Isle 140 units past the middle
    EXPECT_EQ(Title(), "Driftwood Isle");
    EXPECT_TRUE(Shown());
}

TEST_F(WorldMapTitle, AMapWithoutIslandsKeepsItsTitleAndHidesThePictureAndTheButton) {
    Load({});
    EXPECT_TRUE(map->Islands().empty());
    EXPECT_FALSE(map->HasIsland());
    EXPECT_EQ(Title(), "World map");
    EXPECT_TRUE(Hidden());
    Frame();
    EXPECT_EQ(Title(), "World map");
    EXPECT_TRUE(Hidden());
}

// The shipped world map: the hub in the middle at first, the isle over the sea once the sea is
// scrolled a screen to the left; between them nothing is close and the last title stays.
TEST(ShippedWorldMap, FollowsTheIslandInTheMiddleAsTheSeaScrolls) {
    TestSupport::SetLogQuiet(true);
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    ui.SetScreenSize({1080, 1920});
    runtime.Scenes().SetTemplateSource([](const std::string& address) {
        return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
    });
    auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Canvas
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - template: Templates/WorldMap
)",
                                                                  "WorldMapScene.yaml"),
                                                "WorldMapScene", Engine::LoadSceneMode::Additive);
    auto* map = scene.FindObjectOfType<WorldMapTitleController>();
    ASSERT_NE(map, nullptr);
    map->Construct(std::shared_ptr<Engine::UiSystem>(&ui, [](Engine::UiSystem*) {}));
    auto frame = [&] {
        ui.Layout();
        runtime.RunFrame(0.1);
    };
    auto shown = [&] { return map->TitleImage->ActiveSelf() && map->VisitButton->Owner()->ActiveSelf(); };
    frame();
    ASSERT_EQ(map->Islands().size(), 2u);
    EXPECT_EQ(map->Islands()[1]->IslandData.AssetName, "Island01");
    EXPECT_EQ(map->TitleText->text, "Pebblefen");
    EXPECT_TRUE(shown());

    auto& sea = map->IslandContentParent->GetTransform().anchoredPosition;
    sea.x -= 540;  // halfway: both 540 units off
    frame();
    EXPECT_EQ(map->TitleText->text, "Pebblefen");
    EXPECT_FALSE(shown());
    sea.x -= 540;
    frame();
    EXPECT_EQ(map->TitleText->text, "Mossy Isle");
    EXPECT_TRUE(shown());
    TestSupport::SetLogQuiet(false);
}

}  // namespace
