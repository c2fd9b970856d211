#pragma once
// A forage spot of the island (a rose bush, a herb bed): a world-side producer of one item type
// behind an InteractionPoint. A tap spends the producer's energy and one unit of its supply, puts
// the item on the main board at once and throws a picture of it from the spot to the lower left of
// the screen. Supply recharges like any producer's; the state lives in the island's WorldState
// under the point's id (ForagePoints), unless the spot is ephemeral (or has no id, which is
// logged), when it starts from a fresh producer state each time.
//
//   - {type: ForagedMergeTileSpawner, Type: ProducerRose, Lock: Props/GardenRoseBush/Button/Pin/Lock,
//      SpawnerIcon: Props/GardenRoseBush/Button/Pin/Icon, ProgressDial: Props/GardenRoseBush/Button/Pin/Dial,
//      SupplyImage: Atlas/WorldButtons/Pin, NoSupplyImage: Atlas/WorldButtons/PinEmpty}
//
// Its states, checked every frame:
//   ready    supply, the board has room, required items present: supply image, no lock
//   blocked  supply, but the board is full or an item is missing: lock, a tap explains why
//   empty    no supply: no-supply image, grey icon, the recharge dial; a tap offers the rush
//            (free for the first FreeProducerRefreshes offers, then for gems)
//   gone     a reward spot without supply: its object hides
//
// A tap is one exchange: the energy (player record), the supply (island record) and the item
// (board record) are written in one commit, old or new together.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/TaskRequirement.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "producers/IProducerFocusWorld.h"
#include "tasks/IFocusTarget.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
class Image;
class IRandomSource;
class SpriteLibrary;
class Tweener;
}  // namespace Engine
namespace Pebblefen::Ui {
class CommonUIElements;
}
namespace Pebblefen::Core {
class EventAggregator;
class IServerSettings;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class CraftingState;
class IDataLoader;
class MergeGridState;
class PlayerState;
class WorldState;
struct ProducerData;
struct ProducerState;
struct TileData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
class ISaveCommits;
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Orders {
class IRequirementsChecker;
}
namespace Pebblefen::Producers {
class AbstractTileProducer;
class TileProducer;
}  // namespace Pebblefen::Producers
namespace Pebblefen::Rewards {
class CurrencyTracker;
class IRewardBoard;
class ITileParticles;
class ShowBuyEnergyViewCommand;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::World {

class ForageSpawners;
class InteractionPoint;
class SpeechBubbleSpawner;

class ForagedMergeTileSpawner final : public Engine::Component,
                                      public Tasks::IFocusTarget,
                                      public Producers::IForageSpawner {
public:
    template <class T>
    using Record = Framework::Data::ISaveManager<T>;
    using ProducerFactory =
        Di::Factory<Producers::TileProducer, Data::TileType, int, std::shared_ptr<Data::ProducerState>>;

    static constexpr const char* NoIdError = "InteractionPoint id cannot be null";
    static constexpr const char* RushReason = "ForageRecharge";

    // The spawner released its item onto the board (saved): its kind and level.
    struct ItemReleasedSignal {
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
    };
    static constexpr double BubbleSeconds = 2;
    static constexpr const char* ItemAtlas = "Atlas/MergeTiles";
    // The thrown picture ends here: pixels from the screen's bottom-left corner.
    static constexpr float ScreenDestination = 150;
    static constexpr float HopScale = 1.4f;
    // A blocked or empty spawner's icon.
    static constexpr Engine::Color DisabledColor{0.35f, 0.35f, 0.35f, 0.45f};

    struct Services {
        std::shared_ptr<Di::SignalBus> signals;
        std::shared_ptr<Data::IDataLoader> data;
        std::shared_ptr<Record<Data::WorldState>> worldState;
        std::shared_ptr<Record<Data::PlayerState>> playerState;
        std::shared_ptr<Record<Data::CraftingState>> craftingState;
        std::shared_ptr<Record<Data::MergeGridState>> boardState;  // optional
        std::shared_ptr<Rewards::CurrencyTracker> wallet;
        std::shared_ptr<Rewards::IRewardBoard> board;
        std::shared_ptr<ProducerFactory> producers;
        std::shared_ptr<Framework::Data::ISaveCommits> commits;        // optional
        std::shared_ptr<Rewards::ITileParticles> particles;            // optional: no throw
        std::shared_ptr<Rewards::ShowBuyEnergyViewCommand> buyEnergy;  // optional
        std::shared_ptr<Orders::IRequirementsChecker> requirements;    // optional: none needed
        std::shared_ptr<Core::IServerSettings> settings;               // optional: defaults
        std::shared_ptr<Core::EventAggregator> analytics;              // optional
        std::shared_ptr<ForageSpawners> registry;                      // optional
        std::shared_ptr<SpeechBubbleSpawner> bubbles;                  // optional: a message instead
        std::shared_ptr<Engine::SpriteLibrary> sprites;                // optional
        std::shared_ptr<Ui::CommonUIElements> commonUi;                // optional
        std::shared_ptr<Engine::Tweener> tweener;                      // optional: no hop, a straight flight
        std::shared_ptr<Engine::IRandomSource> random;                 // optional: the same hop every time
    };

    // ---- Scene values ----
    Data::TileType Type = Data::TileType::None;
    int Level = 0;  // overwritten at start by the player's upgrade level of Type
    bool IsEmphemeral = false;
    bool IsReward = false;
    std::vector<Data::TaskRequirement> RewardOverrides;
    Engine::Ref<Engine::GameObject> Lock;
    Engine::Ref<Engine::Image> SpawnerIcon;
    Engine::Ref<Engine::Image> SpawnerImage;  // the button's image (supply or no supply)
    Engine::Ref<Engine::Image> ProgressDial;  // radial fill
    std::string SupplyImage;
    std::string NoSupplyImage;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::IDataLoader> data,
                   std::shared_ptr<Record<Data::WorldState>> worldState,
                   std::shared_ptr<Record<Data::PlayerState>> playerState,
                   std::shared_ptr<Record<Data::CraftingState>> craftingState,
                   Di::Optional<Record<Data::MergeGridState>> boardState,
                   std::shared_ptr<Rewards::CurrencyTracker> wallet, std::shared_ptr<Rewards::IRewardBoard> board,
                   std::shared_ptr<ProducerFactory> producers, Di::Optional<Framework::Data::ISaveCommits> commits,
                   Di::Optional<Rewards::ITileParticles> particles,
                   Di::Optional<Rewards::ShowBuyEnergyViewCommand> buyEnergy,
                   Di::Optional<Orders::IRequirementsChecker> requirements,
                   Di::Optional<Core::IServerSettings> settings, Di::Optional<Core::EventAggregator> analytics,
                   Di::Optional<ForageSpawners> registry, Di::Optional<SpeechBubbleSpawner> bubbles = {},
                   Di::Optional<Engine::SpriteLibrary> sprites = {}, Di::Optional<Ui::CommonUIElements> commonUi = {},
                   Di::Optional<Engine::Tweener> tweener = {}, Di::Optional<Engine::IRandomSource> random = {});
    // Tests hand the services in directly.
    void Setup(Services services) { s_ = std::move(services); }
    ~ForagedMergeTileSpawner() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // (Re)creates the producer over the saved state (or a fresh one).
    void Init();
    // The tap on the spot's button: a ready spawner produces, any other explains or offers the
    // rush.
    void Click();
    // The production. False when nothing was produced (too little energy, no room, no supply).
    bool SpawnItems();
    // A tap on a spawner that is not ready.
    void AnyClick();
    // The accepted recharge offer at that price: the gems (when any), the refill and the refresh
    // count in one commit; too few gems open the gem shop and change nothing.
    void RushTimer(int gemCost = 0);
    // The state the frame shows (see the table above).
    enum class State { Ready, Blocked, Empty, Gone };
    State CurrentState() const { return state_; }
    // Checks the state now (the frame does it too).
    void Refresh();

    // ---- Read by others ----
    bool HasSupply() const;
    int Supply() const override;
    const Data::ProducerData& Definition() const override;
    Engine::Vec2 Position() const override { return FocusPosition(); }
    Producers::AbstractTileProducer* Producer() const;
    // The key of the saved state (the point's id), empty for an ephemeral spawner.
    const std::string& StateKey() const { return key_; }
    bool WasSpawned = false;

    // The focus target: the spot's button, "{type} {level} {point id}".
    Engine::Vec2 FocusPosition() const override;
    const std::string& Identifier() const override;
    void ActivateShine(bool enabled);

private:
    InteractionPoint* Point() const;
    int EnergyCost() const;
    bool BoardFull() const;
    bool RequiredItemsPresent() const;
    void OnRechargeSupply();
    void ActivateSpawner();
    void DeactivateSpawner(bool noSupply);
    void UpdateEnergyDisplay(bool interactable);
    void AddAvailableResources(const std::vector<Data::TileType>& types, int depth);
    // The producer's state into the island record (not for an ephemeral spawner).
    void StoreState();
    void Throw(Data::TileType type, int level);
    // The item's picture flying from a screen point to the lower left.
    void FlyToCorner(Data::TileType type, int level, Engine::Vec2 from);
    std::string ItemSprite(Data::TileType type, int level) const;
    // A bubble over the fox for two seconds showing the sprite; the message when there is none.
    void Bubble(const std::string& sprite, const std::string& text);
    int SettingInt(const char* key, int fallback) const;
    bool SettingBool(const char* key, bool fallback) const;

    Services s_;
    std::shared_ptr<Data::ProducerState> state_ptr_;
    std::shared_ptr<Producers::TileProducer> producer_;
    std::uint64_t rechargeListener_ = 0;
    Engine::Ref<InteractionPoint> point_;  // whose taps it hears
    std::uint64_t interactListener_ = 0;
    std::string key_;
    mutable std::string identifier_;
    std::vector<Data::TaskRequirement> requiredItems_;
    State state_ = State::Ready;
    bool started_ = false;
    Di::Subscription levelSubscription_;
};

}  // namespace Pebblefen::World
