/*
 * Turns a teleport signal into a world position and hands it to the player's teleporter.
 * Initialize subscribes, and each signal then runs through Invoke, which looks up the task's story
 * event and lets GetPlayerPositionForTask choose between the story's placement and the fallback
 * point. Without story data the fallback is used; without a teleporter the position is only
 * logged.
 */
#include "tasks/world/TeleportPlayerToTaskCommand.h"

#include <string>

#include "data/AreaData.h"
#include "data/DialogCharacter.h"
#include "data/StoryEvent.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/ITeleportPlayerToTask.h"
#include "tasks/TaskMarker.h"

namespace Pebblefen::Tasks {

TeleportPlayerToTaskCommand::TeleportPlayerToTaskCommand(std::shared_ptr<Di::SignalBus> signals,
                                                         Di::Optional<ITeleportPlayerToTask> player,
                                                         std::shared_ptr<Data::IStoryDataLoader> story)
    : signals_(std::move(signals)), player_(std::move(player)), story_(std::move(story)) {}

// The handler captures this, so the subscription must not outlive the command; Dispose drops it by
// assigning an empty one.
void TeleportPlayerToTaskCommand::Initialize() {
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

void TeleportPlayerToTaskCommand::Dispose() { subscription_ = {}; }

// Areas and their events are searched in stored order and the first match wins, so a later event
// with the same task id is not considered.
const Data::StoryEvent* TeleportPlayerToTaskCommand::FindEvent(const Data::IStoryDataLoader& story,
                                                               const std::string& taskId) {
    for (const auto& area : story.StoryData())
        for (const auto& event : area.StoryEvents)
            if (event.TaskId() == taskId) return &event;
    return nullptr;
}

// Only the first CafePlayer placement counts: with its state missing or its position at the
// origin, the loop ends and the fallback applies. A navPoint of (5, 3) then gives (5, 0.8).
Engine::Vec2 TeleportPlayerToTaskCommand::GetPlayerPositionForTask(Engine::Vec2 navPoint, const std::string& taskId,
                                                                   const Data::StoryEvent* storyEvent) {
    if (storyEvent)
        for (const auto& placement : storyEvent->Npcs) {
            if (placement.Npc != Data::DialogCharacter::CafePlayer) continue;
            if (!placement.NpcWorldState) {
                Engine::Log::Error("Npc World State was missing or corrupted for " + Data::ToString(placement.Npc) +
                                   " in " + taskId + ".");
                break;
            }
            const auto& p = placement.NpcWorldState->Position;
            // The squared length is compared, so no root is needed: a position less than about
            // 0.00001 from the origin counts as not set.
            if (p.x * p.x + p.y * p.y + p.z * p.z >= 1e-10f) return {p.x, p.y};
            break;
        }
    return {navPoint.x, navPoint.y - kBelowTask};
}

void TeleportPlayerToTaskCommand::Invoke(const Signal& s) {
    TaskMarker* marker = s.Marker;
    if (!marker || !marker->Owner()) return;
    const std::string& taskId = marker->Identifier();
    // A marker without a live NavPoint stands in for it with its own object, which the check above
    // has shown to exist.
    Engine::GameObject* at = marker->NavPoint.Get() ? marker->NavPoint.Get() : marker->Owner();
    const Engine::Vec2 position =
        GetPlayerPositionForTask(Engine::WorldPositionOf(*at), taskId, story_ ? FindEvent(*story_, taskId) : nullptr);
    Engine::Log::Info("[TeleportPlayerToTaskCommand] The fox goes to " + taskId + " at (" + std::to_string(position.x) +
                      ", " + std::to_string(position.y) + ")");
    if (player_) player_->TeleportTo(position);
}

}  // namespace Pebblefen::Tasks
