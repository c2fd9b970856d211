#pragma once
// One island row of the travel map: the island's picture under a cover of small clouds spread
// over its shape, its name, and the row's buttons (Visit, Explore with the maps it costs), with
// the marks of a waiting item cache, of the island the player is on and of a completed one. Rows
// alternate sides: a Left row has its picture on the left.
//
// Template "Templates/Rows/RadialIslandListItem", children by name: "Picture" with "Thumbnail"
// (Image), "Clouds" (CustomClouds), "CacheMark" and "HereMark"; "Info" with "Name", "Status",
// "MapMessage" (Text), "Visit" and "Explore" (Button, each with "Label"; Explore also "Cost").
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "ui/CustomClouds.h"
#include "ui/binding/IBindable.h"
#include "world/travel/RadialTravelView.h"

namespace Engine {
class IRandomSource;
class Sprite;
class SpriteLibrary;
class Tweener;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
class GameData;
}

namespace Pebblefen::World {

class RadialIslandListItem final : public Engine::Component, public Ui::IBindable<RadialTravelView::IslandListItem> {
public:
    static constexpr float CloudScale = 75;             // canvas units per sprite unit
    static constexpr Engine::Vec2 CloudShift{0, -100};  // the cover sits a little low
    static constexpr const char* GeneratedLog = "Generated {0} dynamic cloud objects in TravelMap";

    // A picture's shape: its corners in sprite units about its pivot, as triangles.
    struct SpriteMesh {
        std::vector<Engine::Vec2> Vertices;
        std::vector<int> Triangles;  // index triples
        Engine::Vec2 BoundsSize;
    };

    // The whole rectangle of a sprite, as two triangles.
    static SpriteMesh MeshOf(const Engine::Sprite& sprite);
    // The clouds over a picture: trunc(width x height) of them, each at a uniform point of the
    // shape (triangles picked by area), scaled to canvas units and shifted; each takes a sprite
    // drawn from all but the last of `sprites` (the only one when there is one).
    static std::vector<Ui::CloudItem> CloudsOver(const SpriteMesh& mesh, const std::vector<std::string>& sprites,
                                                 Engine::IRandomSource& random);

    void Construct(Di::Optional<Data::GameData> gameData, Di::Optional<Engine::SpriteLibrary> sprites,
                   Di::Optional<Engine::IRandomSource> random, Di::Optional<Engine::Tweener> tweener,
                   Di::Optional<Core::ILocalizedTextProvider> texts);

    void Bind(const RadialTravelView::IslandListItem& item) override;
    const RadialTravelView::IslandListItem& Item() const { return item_; }

    void Start() override;
    void ClickView();
    void ClickExplore();
    void AnimateResearchImage();
    // A new cover over the row's picture.
    void GenerateClouds();

private:
    void ScaleUpDown(Engine::GameObject* target);
    void Show();
    std::string Text(const char* key, const char* fallback) const;

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Engine::SpriteLibrary> sprites_;
    std::shared_ptr<Engine::IRandomSource> random_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    RadialTravelView::IslandListItem item_;
    bool bound_ = false;
    bool started_ = false;
    std::string cloudsFor_;  // the picture the cover was made for
};

}  // namespace Pebblefen::World
