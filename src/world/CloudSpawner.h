#pragma once
// A cover of clouds that fades in and out over the island: the global cover hides the screen
// while the game loads or switches islands, and each locked zone carries its own. The clouds
// are the sprites and images under CloudTileMap; a dissolve value of 0 shows them fully, 1
// hides them. The end of every clearing is announced with CloudsClearedSignal.
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
class Tweener;
}  // namespace Engine

namespace Pebblefen::World {

class CloudSpawner : public Engine::Component {
public:
    static constexpr double FadeSeconds = 1.5;

    struct CloudsClearedSignal {};

    // Set in the scene: the object holding the cloud sprites (its own object when empty).
    Engine::Ref<Engine::GameObject> CloudTileMap;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Tweener> tweener,
                   std::shared_ptr<Async::Scheduler> scheduler);
    void Start() override;

    // Shows the clouds, faded in over FadeSeconds when animated.
    Async::Task<void> GenerateAll(bool animated);
    // Hides the clouds (faded out when animated), then fires CloudsClearedSignal.
    Async::Task<void> ClearAll(bool animated);
    // 0: clouds fully shown, 1: invisible.
    void SetDissolve(float value);
    float Alpha() const { return tilemapColor_.a; }
    bool RendererOn() const;

private:
    Engine::GameObject& Map();
    // False when the spawner was destroyed before the fade ended.
    Async::Task<bool> Fade(float from, float to);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    Engine::Color tilemapColor_ = Engine::Color::White();
};

// A cloud of the cover, made by the cloud factories; it only carries its sprites: the pictures a
// puff and its shadow may take (sprite addresses), and the renderers that show them.
class RandomCloud : public Engine::Component {
public:
    std::vector<std::string> CloudSprites;
    std::vector<std::string> ShadowSprites;
    Engine::Ref<Engine::GameObject> ActiveSprite;
    Engine::Ref<Engine::GameObject> ActiveShadow;
};

}  // namespace Pebblefen::World
