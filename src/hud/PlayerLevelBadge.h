#pragma once
// The player's level on the top bar until the level view comes: the level (shown from 1) on a
// star, the points towards the next, and a level-up button once they are enough. The level-up
// does what the level view will: for every reward of the level it fires
// ExperienceTracker::GrantRewardSignal (the reward flies from the button and is paid once,
// through the ledger), then, a second later, ExperienceTracker::LevelUpSignal.
#include <memory>
#include <vector>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Button;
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
    Engine::Ref<Engine::Button> LevelUpButton;

    void Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<PlayerRecord> player,
                   std::shared_ptr<Data::GameData> gameData);
    void Start() override;
    void OnDestroy() override;

    void Refresh();
    // The rewards, then the level (nothing while one runs or the points are short).
    void LevelUp();
    bool IsLevelUpAvailable() const;
    Engine::Vec2 LevelBadgePosition() const;

private:
    void ShowLevel(int points, int required, int level);
    Async::Task<void> RunLevelUp(int level, int rewards);

    std::shared_ptr<Di::SignalBus> signals_;
    Di::Optional<PlayerRecord> player_;
    std::shared_ptr<Data::GameData> gameData_;
    std::vector<Di::Subscription> subscriptions_;
    std::uint64_t levelUpListener_ = 0;
    bool levellingUp_ = false;
};

}  // namespace Pebblefen::Hud
