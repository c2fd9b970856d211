#pragma once
// Sprites of items and rewards that fly between two points of the screen and then disappear:
// rewards flying to their place, items travelling to an order. Anyone may fire InvokeSignal; the
// granters reach it as ITileParticles. Sprites still loading show the loading icon first.
//
//   signals.Fire(SpawnTileParticleCommand::InvokeSignal{sprite, from, to, [] { Arrived(); }});
#include <functional>
#include <memory>
#include <string>

#include "data/RewardData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"
#include "rewards/ITileParticles.h"
#include "rewards/TileParticle.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class UiSystem;
}
namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class RewardInfo;

class SpawnTileParticleCommand final : public ITileParticles {
public:
    struct InvokeSignal {
        std::string Sprite;
        Engine::Vec2 From;
        Engine::Vec2 To;
        std::function<void()> OnComplete;
    };

    using Interfaces = Di::Interfaces<ITileParticles>;
    using Deps = Di::Deps<TileParticle::Pool, Data::GameData, Di::SignalBus, RewardInfo, Engine::UiSystem>;
    SpawnTileParticleCommand(std::shared_ptr<TileParticle::Pool> pool, std::shared_ptr<Data::GameData> gameData,
                             std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<RewardInfo> info = {},
                             std::shared_ptr<Engine::UiSystem> ui = {});

    // A sprite left at `at` (the base of the others); Despawn takes it back.
    TileParticle& Invoke(const std::string& sprite, Engine::Vec2 at, float initialScale);
    TileParticle& Invoke(Data::TileType type, int level, Engine::Vec2 at, float initialScale);
    TileParticle& Invoke(const Data::RewardData& reward, Engine::Vec2 at, float initialScale);
    // Shown at `from`, then flown to `to`.
    TileParticle& Invoke(const std::string& sprite, Engine::Vec2 from, Engine::Vec2 to,
                         std::function<void()> onComplete, float initialScale);
    TileParticle& Invoke(const Data::RewardData& reward, Engine::Vec2 from, Engine::Vec2 to,
                         std::function<void()> onComplete, float initialScale);
    // The signal's flight, starting at twice the sprite's size.
    void InvokeWithSignal(const InvokeSignal& signal);
    void Despawn(TileParticle& particle);

    // ITileParticles.
    Engine::Vec2 ScreenSize() const override;
    Engine::GameObject* Spawn(const Data::RewardData& reward, const std::string& icon, Engine::Vec2 at,
                              float initialScale) override;
    void Despawn(Engine::GameObject& particle) override;
    void FlyToScreen(const Data::RewardData& reward, const std::string& icon, Engine::Vec2 from, Engine::Vec2 to,
                     float initialScale, std::function<void()> onComplete) override;

private:
    // The sprite now, and into the particle later when it arrives while the particle still shows it.
    void ShowLater(TileParticle& particle,
                   const std::function<std::string(std::function<void(const std::string&)>)>& ask);

    std::shared_ptr<TileParticle::Pool> pool_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<RewardInfo> info_;
    std::shared_ptr<Engine::UiSystem> ui_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Rewards
