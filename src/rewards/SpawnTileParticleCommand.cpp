/*
 * Puts pooled sprite particles on the screen and, for flights, hands them to Animate together with
 * the pool. The overloads all rest on the plain sprite one, which spawns and shows; the item and
 * reward versions start it with the loading icon and then let ShowLater put in the real sprite.
 * The signal handler and the ITileParticles methods are thin entries to the same overloads.
 */
#include "rewards/SpawnTileParticleCommand.h"

#include "data/GameData.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "rewards/RewardInfo.h"

namespace Pebblefen::Rewards {

SpawnTileParticleCommand::SpawnTileParticleCommand(std::shared_ptr<TileParticle::Pool> pool,
                                                   std::shared_ptr<Data::GameData> gameData,
                                                   std::shared_ptr<Di::SignalBus> signals,
                                                   std::shared_ptr<RewardInfo> info,
                                                   std::shared_ptr<Engine::UiSystem> ui)
    : pool_(std::move(pool)),
      gameData_(std::move(gameData)),
      signals_(std::move(signals)),
      info_(std::move(info)),
      ui_(std::move(ui)) {
    subscription_ = signals_->Subscribe<InvokeSignal>([this](const InvokeSignal& s) { InvokeWithSignal(s); });
}

// Without a UI system a fixed 540 by 960 is answered, so callers still get a nonzero size.
Engine::Vec2 SpawnTileParticleCommand::ScreenSize() const { return ui_ ? ui_->ScreenSize() : Engine::Vec2{540, 960}; }

TileParticle& SpawnTileParticleCommand::Invoke(const std::string& sprite, Engine::Vec2 at, float initialScale) {
    auto particle = pool_->Spawn();
    particle->Show(sprite, at, initialScale);
    return *particle;
}

// Calls ask once, passing a callback for the sprite that loads later, and shows the sprite it
// returns in the meantime. The particle may be showing something else when the load ends, so the
// callback compares the showing number taken here with the current one: if it was 3 at the request
// and is 4 at the callback, the late sprite is dropped.
void SpawnTileParticleCommand::ShowLater(
    TileParticle& particle, const std::function<std::string(std::function<void(const std::string&)>)>& ask) {
    Engine::Ref<TileParticle> shown = particle.SelfRef<TileParticle>();
    const int showing = particle.Showing();
    const std::string now = ask([shown, showing](const std::string& sprite) {
        if (shown && shown->Showing() == showing)
            if (auto* image = shown->Image.Get()) image->sprite = sprite;
    });
    if (auto* image = particle.Image.Get()) image->sprite = now;
}

TileParticle& SpawnTileParticleCommand::Invoke(Data::TileType type, int level, Engine::Vec2 at, float initialScale) {
    TileParticle& particle = Invoke(gameData_->LoadingIcon(), at, initialScale);
    // Capturing by reference works because ShowLater calls this lambda before it returns. Only
    // onLoaded may run after that, and it holds its own copies.
    ShowLater(particle,
              [&](auto onLoaded) { return gameData_->GetMergeTileOrPlaceholder(type, level, std::move(onLoaded)); });
    return particle;
}

TileParticle& SpawnTileParticleCommand::Invoke(const Data::RewardData& reward, Engine::Vec2 at, float initialScale) {
    // Without a RewardInfo there is nothing to ask, and the loading icon stays.
    TileParticle& particle = Invoke(gameData_->LoadingIcon(), at, initialScale);
    if (info_)
        ShowLater(particle,
                  [&](auto onLoaded) { return info_->GetRewardSpriteOrPlaceholder(reward, std::move(onLoaded)); });
    return particle;
}

TileParticle& SpawnTileParticleCommand::Invoke(const std::string& sprite, Engine::Vec2 from, Engine::Vec2 to,
                                               std::function<void()> onComplete, float initialScale) {
    TileParticle& particle = Invoke(sprite, from, initialScale);
    // The flight starts from the particle already shown at from, and onComplete is handed over to
    // Animate rather than run here.
    particle.Animate(to, std::move(onComplete), pool_);
    return particle;
}

TileParticle& SpawnTileParticleCommand::Invoke(const Data::RewardData& reward, Engine::Vec2 from, Engine::Vec2 to,
                                               std::function<void()> onComplete, float initialScale) {
    // ShowLater has already made its request here, so a sprite that loads during the flight can
    // still replace the loading icon.
    TileParticle& particle = Invoke(reward, from, initialScale);
    particle.Animate(to, std::move(onComplete), pool_);
    return particle;
}

void SpawnTileParticleCommand::InvokeWithSignal(const InvokeSignal& signal) {
    // The signal is const, so OnComplete is copied into the flight.
    Invoke(signal.Sprite, signal.From, signal.To, signal.OnComplete, 2);
}

void SpawnTileParticleCommand::Despawn(TileParticle& particle) { pool_->Despawn(particle); }

// An empty icon selects the reward's own picture, which may arrive late; a given icon is shown
// directly. The result is the particle's owning object, the form the GameObject overload of
// Despawn takes back.
Engine::GameObject* SpawnTileParticleCommand::Spawn(const Data::RewardData& reward, const std::string& icon,
                                                    Engine::Vec2 at, float initialScale) {
    TileParticle& particle = icon.empty() ? Invoke(reward, at, initialScale) : Invoke(icon, at, initialScale);
    return particle.Owner();
}

// An object without a TileParticle is ignored.
void SpawnTileParticleCommand::Despawn(Engine::GameObject& particle) {
    if (auto* tile = particle.GetComponent<TileParticle>()) Despawn(*tile);
}

// Makes the same choice by icon as Spawn, but returns no particle, so onComplete is the caller's
// only link to the flight.
void SpawnTileParticleCommand::FlyToScreen(const Data::RewardData& reward, const std::string& icon, Engine::Vec2 from,
                                           Engine::Vec2 to, float initialScale, std::function<void()> onComplete) {
    if (icon.empty())
        Invoke(reward, from, to, std::move(onComplete), initialScale);
    else
        Invoke(icon, from, to, std::move(onComplete), initialScale);
}

}  // namespace Pebblefen::Rewards
