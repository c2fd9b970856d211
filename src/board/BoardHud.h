#pragma once
// A plain strip over the screen until the HUD is built: the coin, gem and energy balances,
// refreshed on every currency signal; the player's level badge with the experience points, and a
// level-up button shown once the points reach the level's requirement; in the bottom bar the
// button that opens the board (or, while it is open, closes it) and the collections icon. It is
// where flying rewards go (Rewards::IRewardTargets): each balance's icon, the bar itself for other
// currencies, the board button for items (the inventory), the collections icon and the level
// badge. While a reward popup lands its items the strip draws above it. It shows the balances as
// they are (display holds are not kept). It belongs to the user-interface scene.
//
// The level-up button does what the level view will: for every reward of the level it fires
// ExperienceTracker::GrantRewardSignal (the reward flies from the button and is paid once, through
// the ledger), then, a second later, ExperienceTracker::LevelUpSignal.
#include <memory>
#include <optional>
#include <vector>

#include "data/CurrencyType.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "rewards/IRewardTargets.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
class Canvas;
class Text;
}  // namespace Engine
namespace Tesk::Core::Save {
template <class T>
class ISaveManager;
}
namespace Pebblefen {
class GameData;
}
namespace Pebblefen::Data {
class PlayerState;
}
namespace Pebblefen::Rewards {
class CurrencyTracker;
}

namespace Pebblefen::Board {

class BoardHud : public Engine::Component, public Rewards::IRewardTargets {
public:
    using Interfaces = Di::Interfaces<Rewards::IRewardTargets>;
    using PlayerRecord = Tesk::Core::Save::ISaveManager<Data::PlayerState>;

    Engine::Ref<Engine::Text> CoinsLabel, GemsLabel, EnergyLabel, BoardButtonLabel;
    Engine::Ref<Engine::Button> BoardButton;
    // Where rewards land: the balances' icons, the bar, the collections icon and the level badge.
    Engine::Ref<Engine::GameObject> CoinsIcon, GemsIcon, EnergyIcon, Bar, CollectionsIcon, LevelBadge;
    Engine::Ref<Engine::Text> LevelLabel, XpLabel;
    Engine::Ref<Engine::Button> LevelUpButton;
    // Drawn on the popups' layer while reward popups land their items.
    std::vector<Engine::Ref<Engine::Canvas>> RaisedCanvases;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::CurrencyTracker> wallet,
                   Di::Optional<PlayerRecord> player, Di::Optional<GameData> gameData);
    void Start() override;
    void OnDestroy() override;

    void Refresh();
    bool BoardOpen() const { return boardOpen_; }
    // The level-up: the rewards, then the level (nothing while one runs or the points are short).
    void LevelUp();
    bool IsLevelUpAvailable() const;

    Engine::Vec2 GetTopBarPosition(CurrencyType currency) const override;
    Engine::Vec2 InventoryIconPosition() const override;
    Engine::Vec2 CollectionsIconPosition() const override;
    Engine::Vec2 LevelBadgePosition() const override;

private:
    void ShowBoardButton();
    void ShowLevel(int points, int required, int level);
    void Raise(const std::string& layer);
    Async::Task<void> RunLevelUp(int level, int rewards);
    Engine::Vec2 PositionOf(const Engine::Ref<Engine::GameObject>& object) const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    Di::Optional<PlayerRecord> player_;
    Di::Optional<GameData> gameData_;
    std::vector<Di::Subscription> subscriptions_;
    std::uint64_t clickListener_ = 0, levelUpListener_ = 0;
    bool boardOpen_ = false;
    bool levellingUp_ = false;
};

}  // namespace Pebblefen::Board
