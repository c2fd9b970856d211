/*
 * Plays a toast's motion: it springs up from nothing, holds, fades out and then runs the end
 * callback. Begin sets the start state and has to come before Play, as it would otherwise reset
 * the scale under a running sequence.
 */
#include "producers/ToastMotion.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"

namespace Pebblefen::Producers {

void ToastMotion::Begin(Engine::GameObject& object, Engine::CanvasGroup* group, const std::function<void()>& end) {
    // A toast still in progress is stopped and its end callback run here, before the new one
    // starts.
    if (inProgress_) {
        Kill();
        seq_.reset();
        end();
    }
    inProgress_ = true;
    if (group) group->alpha = 1;
    object.GetTransform().localScale = {0, 0};
}

void ToastMotion::Play(Engine::Tweener* tweener, Engine::GameObject& object, Engine::Ref<Engine::CanvasGroup> group,
                       double hold, std::function<void()> end) {
    if (!tweener) return;
    auto seq = tweener->CreateSequence(object);
    seq.Append(tweener->ScaleLocal(object, {1, 1}, 1.0).SetEase(Engine::Ease::OutElastic));
    seq.AppendInterval(hold);
    // The reference is checked at each step, as the group may be gone before the fade ends. With a
    // hold of 2 the whole motion takes 4 seconds.
    seq.Append(tweener->To([group] { return group ? group->alpha : 0.0f; },
                           [group](float v) {
                               if (auto* g = group.Get()) g->alpha = v;
                           },
                           0.0f, 1.0));
    seq.AppendCallback(std::move(end));
    seq_ = seq;
}

void ToastMotion::Kill() {
    if (seq_) seq_->Kill();
}

}  // namespace Pebblefen::Producers
