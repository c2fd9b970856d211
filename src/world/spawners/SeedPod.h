#pragma once
// A seed pod lying on a spot of the island, with a forage point that gives its seeds. Emptied, it
// goes and a fresh pod appears on a spot the last check saw off camera; one older than
// TimeToLiveSeconds whose button nobody sees moves the same way.
//
//   name: SeedPod
//   components: [{type: SeedPod, ItemSpawner: Point, ForagePoint: Point}]
#include <memory>

#include "framework/core/ITimeProvider.h"
#include "platform/base/Clock.h"
#include "platform/engine/Ref.h"
#include "world/spawners/BaseSpawnedItem.h"

namespace Engine {
class GameObject;
}

namespace Pebblefen::World {

class ForagedMergeTileSpawner;
class InteractionPoint;
class SeedPodSpawner;

class SeedPod final : public BaseSpawnedItem {
public:
    static constexpr int TimeToLiveSeconds = 180;

    // ---- Scene values ----
    Engine::Ref<ForagedMergeTileSpawner> ItemSpawner;
    Engine::Ref<Engine::GameObject> ForagePoint;

    void Construct(std::shared_ptr<Framework::Core::ITimeProvider> timeProvider);
    void SetSpawner(SeedPodSpawner& spawner);

    void Start() override;
    void Update() override;

    Engine::UtcTime CreationTime() const { return creationTime_; }

private:
    void Replace();

    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    Engine::Ref<SeedPodSpawner> spawner_;
    Engine::Ref<InteractionPoint> point_;
    Engine::UtcTime creationTime_{};
    bool started_ = false;
};

}  // namespace Pebblefen::World
