#pragma once
// A wait that ends when a tween completes, for code that polls a condition each frame:
//
//   AwaitTween wait(tweener.MoveLocal(card, {0, 200}, 0.3));
//   co_await scheduler.WaitUntil([&] { return !wait.KeepWaiting(); });
//
// It takes over the tween's completion action (any action set before is replaced). A tween that
// ends without completing (killed, its target destroyed) or that never existed ends the wait
// too, so nobody waits forever for a tween that is gone.
#include <memory>

#include "platform/tween/Tween.h"

namespace Pebblefen::Ui {

class AwaitTween {
public:
    explicit AwaitTween(Engine::Tween tween);

    // True until the tween has completed or ended otherwise.
    bool KeepWaiting() const;
    // Ends the wait; the tween's completion action.
    void Completed() { *completed_ = true; }
    bool IsCompleted() const { return *completed_; }

private:
    Engine::Tween tween_;
    // Shared with the completion action, which may run after this wait is gone.
    std::shared_ptr<bool> completed_ = std::make_shared<bool>(false);
};

}  // namespace Pebblefen::Ui
