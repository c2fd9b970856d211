#pragma once
// The slime over part of an island: the volume's cells on the slime tilemap (always at z 0). The
// slime of a completed task goes: the volume hangs under the task's marker, clears its cells
// without particles when the island loads with the task done, and RemoveSlime() clears them in
// play (the task's completion wires it). Nothing about the slime is saved.
#include <memory>

#include "platform/engine/Ref.h"
#include "world/zones/GridVolume.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::World {

class PersistentTilemap;

class SlimeVolume : public GridVolume {
public:
    struct UpdateSlimeTextureSignal {};

    Engine::Ref<PersistentTilemap> SlimeMap;

    void Construct(std::shared_ptr<Di::SignalBus> signals);
    void Start() override;
    void OnEnable() override;

    // Paints the slime into every cell; only while editing a scene (in play it does nothing).
    void AddSlime() {}
    void RemoveSlime();
    void RemoveSlime(bool spawnParticles);
    void RemoveSlime(const Vec3& offset);
    void AddPosition(GridCell cell) override;
    void RemovePosition(GridCell cell) override;
    void Clear() override;
    void Clear(const Vec3& offset);
    // Refills the volume with the slime tiles of the box of `radius` cells from its first cell.
    void CollectRadius(int radius);
    static GridCell ZeroZ(GridCell cell) { return {cell.x, cell.y, 0}; }

private:
    void ClearIfTaskCompleted();
    std::shared_ptr<Di::SignalBus> signals_;
    bool started_ = false;
};

}  // namespace Pebblefen::World
