#pragma once
// The board's effects: floating texts over tiles, explosions, bursts of currency coins that fly
// from a tile to the balance bar, and objects flown to the reward queue's button. It owns no game
// state: it animates and tells its callers when an animation has ended. Order and reward code
// reach it through two signals: SendCurrencySignal flies a particle to its balance (or the level
// badge, for experience), SendObjectSignal an object to the reward queue; OnComplete runs once when
// the flight ends (what is granted on arrival is granted then), or at once when the flight cannot
// start or is cut short: its object destroyed on the way, its tween killed (a scene unloaded), the
// effects themselves going away. So a grant that waits for its particle is never lost. The primitives are the
// reward effects' (RewardVfx); positions are screen points (Rewards::ScreenPoints). In a game
// scene without the user interface above it nothing can fly: what is sent arrives at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Later.h"
#include "data/ConsumeData.h"
#include "data/CurrencyType.h"
#include "data/RewardData.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine
namespace Pebblefen::Ui {
class AudioClips;
}  // namespace Pebblefen::Ui
namespace Pebblefen::Data {
struct CurrencyData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class IRewardTargets;
class ITileParticles;
class RewardVfx;
struct SendCurrencySignal;
struct SendObjectSignal;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Board {

struct FlightCompletion;
class IEffectsTile;
class RewardQueueButton;
class TileEffects;

class MergeGridVfx final : public Di::IInitializable, public Di::ITickable, public Di::IDisposable {
public:
    using Deps = Di::Deps<Di::SignalBus, Di::Optional<Rewards::RewardVfx>, Data::CurrencyData, Engine::Runtime,
                          Later<RewardQueueButton>, Di::Optional<Rewards::IRewardTargets>,
                          Di::Optional<Rewards::ITileParticles>, TileEffects, Di::Optional<Ui::AudioClips>>;
    MergeGridVfx(std::shared_ptr<Di::SignalBus> signals, Di::Optional<Rewards::RewardVfx> rewardVfx,
                 std::shared_ptr<Data::CurrencyData> currencies, std::shared_ptr<Engine::Runtime> runtime,
                 std::shared_ptr<Later<RewardQueueButton>> queueButton,
                 Di::Optional<Rewards::IRewardTargets> targets = {},
                 Di::Optional<Rewards::ITileParticles> particles = {}, std::shared_ptr<TileEffects> tileEffects = {},
                 Di::Optional<Ui::AudioClips> clips = {});

    // Hears SendCurrencySignal and SendObjectSignal, and sounds each merge (the merge sound of
    // the level it made).
    void Initialize() override;
    // Completes the flights that were cut short.
    void Tick() override;
    // Completes every flight still in the air.
    void Dispose() override;
    // Flights whose completion has not run yet.
    std::size_t FlightsInTheAir() const { return flights_.size(); }

    // "+10" rising half a world unit from the point, growing from half to three quarters, over 1 s.
    void SpawnTextEffect(const std::string& text, Engine::Vec2 position, float delay);
    // "Lucky!" rising over a rare item's landing point (a screen point) after half a second, the
    // currency-reward sound after 0.2 s.
    static constexpr const char* LuckyText = "Lucky!";
    static constexpr float LuckyDelay = 0.5f;
    static constexpr double LuckySoundDelay = 0.2;
    void ShowLucky(Engine::Vec2 position);
    // The board's explosion on a tile.
    void SpawnExplosion(IEffectsTile& tile);
    // A currency burst at `position`: "+amount", a coin spray, coins (5 to 25) flying to the
    // currency's place; `onComplete` a second after the last coin has set off.
    void PlayCurrencyEffect(const Data::ConsumeData& consume, Engine::Vec2 position, std::function<void()> onComplete);
    // `count` coins of the icon at the screen point (spread over two world units around it when
    // `randomize`), in creation order; none without the flying sprites.
    std::vector<Engine::Ref<Engine::GameObject>> SpawnParticles(int count, Engine::Vec2 position,
                                                                const std::string& icon, bool randomize);
    // Streams of a reward's currency across the board after `delay` seconds: coins for gold,
    // energy for energy, the reward's own currency for a currency reward; nothing for any other
    // reward, nor for a currency whose streams are switched off.
    Async::Task<void> PlayParticleStreams(Data::RewardData reward, float delay);
    // Three streams of the currency's icon across the board after `delay` seconds.
    static constexpr int StreamRows = 3;
    static constexpr int StreamLength = 6;
    static constexpr double StreamSeconds = 0.8;
    static constexpr double StreamsDelay = 0.6;
    Async::Task<void> PlayParticleStreams(Data::CurrencyType currency, float delay);
    // Streams started so far (each row one).
    int StreamsPlayed() const { return streamsPlayed_; }
    // Flies an object; `onComplete` runs once: on arrival, or when the flight is cut short.
    void AnimateParticle(Engine::GameObject& item, bool explodeOnArrival, bool soundOnArrival, Engine::Vec2 target,
                         float duration, std::function<void()> onComplete);

    // The reward queue's button (the screen's middle bottom while it is not there).
    Engine::Vec2 GetTileDestination() const;
    // The balance bar's counter of the currency with that consume type; experience goes to the
    // level badge.
    Engine::Vec2 GetCurrencyDestination(Data::ConsumeData::ConsumeType type) const;

    void SendTile(const Rewards::SendObjectSignal& signal);
    void SendCurrency(const Rewards::SendCurrencySignal& signal);

private:
    struct Flight {
        Engine::Tween Tween;
        Engine::Ref<Engine::GameObject> Item;
        std::shared_ptr<FlightCompletion> Done;
    };
    void SettleFlights(bool all);

    Engine::Vec2 ScreenSize() const;
    Async::Task<void> CurrencyBurst(Data::ConsumeData consume, Engine::Vec2 position, std::function<void()> onComplete);

    std::shared_ptr<Di::SignalBus> signals_;
    Di::Optional<Rewards::RewardVfx> rewardVfx_;
    std::shared_ptr<Data::CurrencyData> currencies_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Later<RewardQueueButton>> queueButton_;
    Di::Optional<Rewards::IRewardTargets> targets_;
    Di::Optional<Rewards::ITileParticles> particles_;
    std::shared_ptr<TileEffects> tileEffects_;
    Di::Optional<Ui::AudioClips> clips_;
    std::vector<Di::Subscription> subscriptions_;
    std::vector<Flight> flights_;
    int streamsPlayed_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Board
