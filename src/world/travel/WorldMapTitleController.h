#pragma once
// The world map's title: while the map scrolls, the island nearest the middle of the screen
// names the title; its picture and the visit button show only while that island is close to the
// middle (under CloseDistance screen units). Before any island was found the title keeps its
// text, and with no island at all the picture and the button stay hidden.
//
// Scene fields: "IslandContentParent" (the object whose children carry WorldMapIslandView),
// "TitleImage" (object), "TitleText" (Text), "VisitButton" (Button).
#include <memory>
#include <optional>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class UiSystem;
}  // namespace Engine

namespace Pebblefen::World {

class WorldMapIslandView;

class WorldMapTitleController final : public Engine::Component {
public:
    static constexpr float CloseDistance = 250;

    struct Nearest {
        int Index = -1;  // -1 when there is no island
        float Distance = 0;
    };
    // The position nearest `center`; on a tie the earlier one stays.
    static Nearest NearestTo(const std::vector<Engine::Vec2>& positions, Engine::Vec2 center);

    Engine::Ref<Engine::GameObject> IslandContentParent;
    Engine::Ref<Engine::GameObject> TitleImage;
    Engine::Ref<Engine::Text> TitleText;
    Engine::Ref<Engine::Button> VisitButton;

    void Construct(Di::Optional<Engine::UiSystem> ui);

    void Start() override;
    void Update() override;

    const std::vector<WorldMapIslandView*>& Islands() const { return islands_; }
    Engine::Vec2 ScreenCenter() const { return screenCenter_; }
    bool HasIsland() const { return hasIsland_; }

private:
    // An island's place on the screen: the middle of its rectangle, else its own position.
    Engine::Vec2 ScreenPositionOf(WorldMapIslandView& island) const;

    std::shared_ptr<Engine::UiSystem> ui_;
    std::vector<WorldMapIslandView*> islands_;
    Engine::Vec2 screenCenter_;
    bool hasIsland_ = false;
};

}  // namespace Pebblefen::World
