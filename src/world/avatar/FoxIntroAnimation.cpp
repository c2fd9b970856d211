/*
 * Plays the fox's intro timeline once and records that it is over. Start settles the scene for
 * players who already had the intro, and Update waits for the play marker, runs the timeline and
 * calls CompleteAnimation at its end. Both markers live in the task record's activated list, which
 * is the state that carries progress between sessions.
 */
#include "world/avatar/FoxIntroAnimation.h"

#include <algorithm>
#include <string>

#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TimelinePlayer.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(FoxIntroAnimation, "FoxIntroAnimation",
                        .Field("Fox", &FoxIntroAnimation::Fox).Field("Faceplant", &FoxIntroAnimation::Faceplant));

void FoxIntroAnimation::Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState,
                                  std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState) {
    taskState_ = std::move(taskState);
    playerState_ = std::move(playerState);
}

bool FoxIntroAnimation::Activated(const char* marker) const {
    // Without a task record no marker counts as set, so Update never starts the timeline.
    if (!taskState_) return false;
    const auto& activated = taskState_->Data().ActivatedTasks;
    return std::find(activated.begin(), activated.end(), marker) != activated.end();
}

void FoxIntroAnimation::Start() {
    if (Owner())
        if (auto director = Owner()->GetComponentShared<Engine::TimelinePlayer>())
            director_ = Engine::Ref<Engine::TimelinePlayer>(director);
    const bool recorded = Activated(kComplete);
    const bool introCompleted = playerState_ && playerState_->Data().IsIntroCompleted;
    // The intro still to come: the scene stays as it was made.
    if (!recorded && !introCompleted) return;
    if (auto* fox = Fox.Get()) fox->SetActive(true);
    if (auto* faceplant = Faceplant.Get()) faceplant->SetActive(false);
    // A player from before the marker existed: the intro is recorded, saved with the next save.
    if (introCompleted && !recorded && taskState_) taskState_->Data().ActivatedTasks.push_back(kComplete);
}

void FoxIntroAnimation::Update() {
    auto* director = director_.Get();
    // The complete marker also keeps the timeline from starting over: after Stop it is no longer
    // playing, and the last line would call Play on the next frame.
    if (!director || !Activated(kPlay) || Activated(kComplete)) return;
    // The timeline has no events of its own: its end is the intro's end.
    if (director->IsPlaying() && director->Time() >= director->Duration()) {
        director->Stop();
        CompleteAnimation();
        return;
    }
    if (!director->IsPlaying()) director->Play();
}

void FoxIntroAnimation::CompleteAnimation() {
    // Keeps a second call from adding the marker twice.
    if (!taskState_ || Activated(kComplete)) return;
    taskState_->Data().ActivatedTasks.push_back(kComplete);
    // Saved at once, while the marker added in Start waits for the next ordinary save.
    taskState_->ForceSave();
}

}  // namespace Pebblefen::World
