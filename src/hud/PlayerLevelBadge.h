#pragma once
// The player's level on the top bar: the level (shown from 1) on a star, and the points towards
// the next. A tap on the star opens the level view, which does the level-up; experience flights
// fly to the star.
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class GameData;
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Hud {

class PlayerLevelBadge : public Engine::Component {
public:
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;

    Engine::Ref<Engine::GameObject> LevelBadge;
    Engine::Ref<Engine::Text> LevelLabel, XpLabel;

    void Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<PlayerRecord> player,
                   std::shared_ptr<Data::GameData> gameData);
    void Start() override;
    void OnDestroy() override;

    void Refresh();
    Engine::Vec2 LevelBadgePosition() const;

private:
    void ShowLevel(int points, int required, int level);

    std::shared_ptr<Di::SignalBus> signals_;
    Di::Optional<PlayerRecord> player_;
    std::shared_ptr<Data::GameData> gameData_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Hud
