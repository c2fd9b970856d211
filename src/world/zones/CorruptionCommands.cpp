/*
 * Passes requests to paint or clear slime on to one shared map. Disabling a zone changes no texel
 * by itself: the map skips disabled zones when it next generates, so a clearing disables the zone
 * first and repaints after. Without a main grid a repaint request is dropped and the earlier
 * texture stays.
 */
#include "world/zones/CorruptionCommands.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "world/zones/CorruptionMap.h"
#include "world/zones/CorruptionZone.h"
#include "world/zones/RepelParticles.h"

namespace Pebblefen::World {

CorruptionCommands::CorruptionCommands(std::shared_ptr<CorruptionMap> map,
                                       std::shared_ptr<World::RepelParticles> repelParticles)
    : map_(std::move(map)), repelParticles_(std::move(repelParticles)) {
    // The burst waits hidden until a clearing shows it.
    if (repelParticles_ && repelParticles_->Owner()) repelParticles_->Owner()->SetActive(false);
}

void CorruptionCommands::Initialize() { UpdateCorruption(); }

void CorruptionCommands::UpdateCorruption() {
    // Generate() looks the grid up again by itself; checking here keeps the log from announcing a
    // repaint that will not happen.
    if (!map_->FindMainGrid()) return;
    Engine::Log::Info("Updating corruption shader texture");
    map_->Generate();
}

void CorruptionCommands::RemoveCorruption(const CorruptionZone& zone) { map_->RemoveCorruption(zone); }

void CorruptionCommands::RemoveCorruption(Engine::GameObject& zoneObject) {
    auto* zone = zoneObject.GetComponent<CorruptionZone>();
    if (!zone) return;
    // Has to come before the repaint below, which would otherwise find the zone enabled and draw
    // its slime again.
    zone->SetEnabled(false);
    RemoveCorruption(*zone);
    // The slime goes with its debris now, not at the next island load.
    UpdateCorruption();
}

Engine::GameObject* CorruptionCommands::RepelParticles() {
    return repelParticles_ ? repelParticles_->Owner() : nullptr;
}

std::shared_ptr<Engine::Texture> CorruptionCommands::SlimeMap() { return map_->Texture(); }

}  // namespace Pebblefen::World
