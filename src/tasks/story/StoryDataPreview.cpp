/*
 * Finds the scene object of a character or the avatar and writes a story placement to it. Both
 * placing methods go through TryFindNpc, which asks the registry first and falls back on a cache
 * filled by RefreshCache. They then work on the sorting group above the character, not on the
 * character object itself. ApplyNpcLocation suits repeated calls, as it skips tiny moves and zero
 * scales, while PositionNpc writes the values as they are.
 */
#include "tasks/story/StoryDataPreview.h"

#include <cmath>

#include "data/StoryEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/SortingGroup.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/npc/NpcDialog.h"
#include "tasks/npc/NpcRegistry.h"

namespace Pebblefen::Tasks {

StoryDataPreview::StoryDataPreview(std::shared_ptr<NpcRegistry> registry, Di::Optional<Engine::Runtime> runtime)
    : registry_(std::move(registry)), runtime_(std::move(runtime)) {}

bool StoryDataPreview::TryFindNpc(Data::DialogCharacter npcId, Engine::GameObject*& npc) {
    npc = nullptr;
    if (registry_)
        if (auto* dialog = registry_->Find(npcId)) {
            npc = dialog->Owner();
            // A registered dialog settles the search even when it has no owner: the result is then
            // false and the scenes are not looked through.
            return npc != nullptr;
        }
    // Not registered (not started yet, or switched off): the scenes, looked through once a frame.
    auto it = cache_.find(npcId);
    // An id not in the cache and a reference whose object is gone are treated alike: both ask for
    // a new look.
    if (it == cache_.end() || !it->second.Get()) {
        RefreshCache();
        it = cache_.find(npcId);
    }
    npc = it == cache_.end() ? nullptr : it->second.Get();
    return npc != nullptr;
}

void StoryDataPreview::RefreshCache() {
    if (!runtime_) return;
    const std::uint64_t frame = runtime_->GetTime().frameCount;
    // Several missing characters in one frame cost a single scan; later misses use its result. The
    // start value UINT64_MAX lets a first call in frame 0 scan too.
    if (frame == cachedFrame_) return;
    cachedFrame_ = frame;
    cache_.clear();
    for (auto* dialog : runtime_->Scenes().FindObjectsOfType<NpcDialog>(true))
        if (dialog->Owner()) cache_.emplace(dialog->NpcId, dialog->Owner()->SelfRef());
}

Engine::GameObject* StoryDataPreview::FindPlayer() const {
    return runtime_ ? runtime_->Scenes().FindWithTag(PlayerTag, true) : nullptr;
}

bool StoryDataPreview::ApplyNpcLocation(const Data::StoryNpcLocation& location) {
    // An unset placement counts as done. False is kept for a character that could not be found,
    // because the Storyteller logs an error for it.
    if (location.Npc == Data::DialogCharacter::None || !location.NpcWorldState) return true;
    const Data::StoryNpcState& state = *location.NpcWorldState;
    const bool zeroScale = IsZeroScale(state.Scale.x, state.Scale.y, state.Scale.z);
    if (location.Npc == Data::DialogCharacter::CafePlayer) {
        if (auto* player = FindPlayer(); player && !zeroScale)
            player->GetTransform().localScale = {state.Scale.x, state.Scale.y};
        return true;
    }
    Engine::GameObject* npc = nullptr;
    if (!TryFindNpc(location.Npc, npc)) return false;
    auto* group = npc->GetComponentInParent<Engine::SortingGroup>();
    if (!group) return true;
    Engine::GameObject& object = *group->Owner();
    const Engine::Vec2 target{state.Position.x, state.Position.y};
    // With the 0.1 threshold, a character at (2, 3) stays there for a target of (2.05, 3) but
    // moves for (2.2, 3). Scale and sorting are applied in both cases.
    if ((Engine::WorldPositionOf(object) - target).Length() > MoveThreshold) Engine::SetWorldPosition(object, target);
    if (!zeroScale) object.GetTransform().localScale = {state.Scale.x, state.Scale.y};
    group->SetSorting(state.SortingLayerName, state.OrderInLayer);
    return true;
}

// Has no threshold and no zero-scale check, so the caller must filter:
// NpcPositionTaskTrigger::PositionNpcImmediate does so before it calls.
void StoryDataPreview::PositionNpc(const Data::StoryNpcLocation& location) {
    if (!location.NpcWorldState) return;
    const Data::StoryNpcState& state = *location.NpcWorldState;
    const Engine::Vec2 position{state.Position.x, state.Position.y};
    if (location.Npc == Data::DialogCharacter::CafePlayer) {
        if (auto* player = FindPlayer()) {
            Engine::SetWorldPosition(*player, position);
            player->GetTransform().localScale = {state.Scale.x, state.Scale.y};
        }
        return;
    }
    Engine::GameObject* npc = nullptr;
    if (!TryFindNpc(location.Npc, npc)) return;
    auto* group = npc->GetComponentInParent<Engine::SortingGroup>();
    if (!group) return;
    Engine::SetWorldPosition(*group->Owner(), position);
    group->Owner()->GetTransform().localScale = {state.Scale.x, state.Scale.y};
    group->SetSorting(state.SortingLayerName, state.OrderInLayer);
}

}  // namespace Pebblefen::Tasks
