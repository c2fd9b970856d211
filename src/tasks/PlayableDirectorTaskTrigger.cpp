/*
 * Drives one scene-assigned timeline at three moments of a task: activation starts it and moves
 * on, completion starts it and waits, and load jumps to its end. None of them does anything when
 * the director reference is empty.
 */
#include "tasks/PlayableDirectorTaskTrigger.h"

#include "platform/async/Scheduler.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/TimelinePlayer.h"
#include "tasks/TaskTriggerServices.h"

namespace Pebblefen::Tasks {

PF_INJECTABLE_COMPONENT(PlayableDirectorTaskTrigger, "PlayableDirectorTaskTrigger",
                        .Field("director", &PlayableDirectorTaskTrigger::director));

Engine::TimelinePlayer* PlayableDirectorTaskTrigger::Director() const { return director.Get(); }

bool PlayableDirectorTaskTrigger::HasFinished(const Engine::TimelinePlayer& timeline) {
    return !timeline.IsPlaying() || timeline.Time() >= timeline.Duration();
}

void PlayableDirectorTaskTrigger::OnTaskActivated(const TaskData&) {
    if (auto* timeline = director.Get()) timeline->Play();
}

Async::Task<void> PlayableDirectorTaskTrigger::CompletionSequence() {
    auto* timeline = director.Get();
    // Checked before Play, so without a scheduler to wait on the completion ends without starting
    // the timeline.
    if (!timeline || !Services() || !Services()->scheduler) co_return;
    timeline->Play();
    // The predicate resolves its own Ref at each check because the timeline may go away during the
    // wait; a missing one counts as finished.
    Engine::Ref<Engine::TimelinePlayer> ref = director;
    auto done = [ref] {
        const Engine::TimelinePlayer* t = ref.Get();
        return !t || HasFinished(*t);
    };
    co_await Services()->scheduler->WaitUntil(done);
}

void PlayableDirectorTaskTrigger::OnCompleteOnStart(const TaskData&) {
    if (auto* timeline = director.Get()) {
        timeline->SetTime(timeline->Duration());
        timeline->Evaluate();
    }
}

}  // namespace Pebblefen::Tasks
