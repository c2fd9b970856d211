#pragma once
// Finding the island's characters for the story: a character by who it is (the registry's
// entry, else a look through the loaded scenes, kept by id and looked again at most once a
// frame), the avatar by its "Player" tag, and putting either where a story placement says.
//
//   Engine::GameObject* npc = nullptr;
//   if (preview.TryFindNpc(Data::DialogCharacter::Oki, npc)) ...
//   preview.ApplyNpcLocation(location);           // the storyteller's placement
//   preview.PositionNpc(location);                // a character trigger's placement
#include <cstdint>
#include <map>
#include <memory>

#include "data/DialogCharacter.h"
#include "platform/di/Deps.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine
namespace Pebblefen::Data {
struct StoryNpcLocation;
}

namespace Pebblefen::Tasks {

class NpcRegistry;

class StoryDataPreview {
public:
    static constexpr const char* PlayerTag = "Player";
    // Closer than this, a placement leaves a character where it stands.
    static constexpr float MoveThreshold = 0.1f;

    using Deps = Di::Deps<NpcRegistry, Di::Optional<Engine::Runtime>>;
    StoryDataPreview(std::shared_ptr<NpcRegistry> registry, Di::Optional<Engine::Runtime> runtime);

    bool TryFindNpc(Data::DialogCharacter npcId, Engine::GameObject*& npc);
    // The avatar (the object tagged "Player"), or null.
    Engine::GameObject* FindPlayer() const;

    // The storyteller's: the avatar takes only the scale; a character (its sorting group) moves
    // when farther than 0.1, takes the scale unless it is zero, and the sorting. False when the
    // character is missing (logged by the caller).
    bool ApplyNpcLocation(const Data::StoryNpcLocation& location);
    // A character trigger's: the avatar takes position and scale; a character's sorting group
    // takes position, scale and sorting. Nothing for a missing character or group.
    void PositionNpc(const Data::StoryNpcLocation& location);

    // A zero scale (all parts below 0.00001 in length) leaves the scale as it is.
    static bool IsZeroScale(float x, float y, float z) { return x * x + y * y + z * z < 1e-10f; }

private:
    void RefreshCache();

    std::shared_ptr<NpcRegistry> registry_;
    Di::Optional<Engine::Runtime> runtime_;
    std::map<Data::DialogCharacter, Engine::Ref<Engine::GameObject>> cache_;
    std::uint64_t cachedFrame_ = UINT64_MAX;
};

}  // namespace Pebblefen::Tasks
