#pragma once
// How the board's toasts come and go (the energy boost's, the merge messages): a toast grows in
// from nothing with an elastic ease (1 s), stays its time, fades out (1 s) and ends. A toast shown
// while another runs cuts that one short: its end runs at once.
//
//   motion_.Begin(*Owner(), CanvasGroup.Get(), [this] { Finish(); });  // scale 0, opaque
//   ... the toast's content, the object on ...
//   motion_.Play(tweener_.get(), *Owner(), CanvasGroup, signal.Duration, [this] { Finish(); });
#include <functional>
#include <optional>

#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Tweener;
}  // namespace Engine

namespace Pebblefen::Producers {

class ToastMotion {
public:
    bool InProgress() const { return inProgress_; }
    // Cuts a running toast short (`end` runs now), then starts a new one: `object` at scale 0,
    // `group` (when there is one) opaque.
    void Begin(Engine::GameObject& object, Engine::CanvasGroup* group, const std::function<void()>& end);
    // The started toast's motion, `hold` seconds between growing in and fading out; `end` runs when
    // it is over. Without a tweener the toast stays as it is.
    void Play(Engine::Tweener* tweener, Engine::GameObject& object, Engine::Ref<Engine::CanvasGroup> group, double hold,
              std::function<void()> end);
    // The toast has ended (its owner's end ran).
    void Ended() { inProgress_ = false; }
    // Stops the motion where it is (the owner goes away).
    void Kill();

private:
    std::optional<Engine::Sequence> seq_;
    bool inProgress_ = false;
};

}  // namespace Pebblefen::Producers
