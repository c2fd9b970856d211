#pragma once
// Keeps the island's slime texture up to date for the game: paints it when the game starts
// (when the island's grid stands then) and when asked (after an island switch), and serves the
// debris groups: a cleared group's zone is switched off and the texture painted again without
// it, so the slime goes with the debris.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "tasks/ICorruptionCommands.h"

namespace Pebblefen::World {

class CorruptionMap;
class CorruptionZone;
class RepelParticles;

class CorruptionCommands final : public Di::IInitializable, public Tasks::ICorruptionCommands {
public:
    using Interfaces = Di::Interfaces<Tasks::ICorruptionCommands>;
    using Deps = Di::Deps<CorruptionMap, Di::Optional<World::RepelParticles>>;
    CorruptionCommands(std::shared_ptr<CorruptionMap> map, std::shared_ptr<World::RepelParticles> repelParticles);

    void Initialize() override;
    // Paints the texture from the grid tagged "MainGrid"; nothing without one.
    void UpdateCorruption();
    // The map's own removal, which changes nothing by itself.
    void RemoveCorruption(const CorruptionZone& zone);

    // A debris group cleared: its zone switched off, the texture painted without it.
    void RemoveCorruption(Engine::GameObject& zoneObject) override;
    Engine::GameObject* RepelParticles() override;
    std::shared_ptr<Engine::Texture> SlimeMap() override;

private:
    std::shared_ptr<CorruptionMap> map_;
    std::shared_ptr<World::RepelParticles> repelParticles_;
};

}  // namespace Pebblefen::World
