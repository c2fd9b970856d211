#pragma once
// What debris needs of the island's slime: a cleared group switches off the corruption zone on
// its object and tells the corruption commands, so the slime under it goes; the particle burst
// shown where slime is cleared; and the slime texture the debris sprites read as "SlimeMap". The
// world, above the tasks, serves it.
#include <memory>

namespace Engine {
class GameObject;
class Texture;
}  // namespace Engine

namespace Pebblefen::Tasks {

class ICorruptionCommands {
public:
    virtual ~ICorruptionCommands() = default;
    // Switches off the corruption zone on `zoneObject` (when it carries one) and removes it.
    virtual void RemoveCorruption(Engine::GameObject& zoneObject) = 0;
    // The repel particles' object (null when there is none).
    virtual Engine::GameObject* RepelParticles() = 0;
    // The island's slime texture (null before one was painted).
    virtual std::shared_ptr<Engine::Texture> SlimeMap() = 0;
};

}  // namespace Pebblefen::Tasks
