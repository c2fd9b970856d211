/*
 * Watches a tween through a flag shared with its completion action, and through whether it is
 * still active.
 */
#include "ui/AwaitTween.h"

#include <utility>

namespace Pebblefen::Ui {

AwaitTween::AwaitTween(Engine::Tween tween) : tween_(std::move(tween)) {
    if (tween_.IsValid()) tween_.OnComplete([completed = completed_] { *completed = true; });
}

bool AwaitTween::KeepWaiting() const { return !*completed_ && tween_.IsActive(); }

}  // namespace Pebblefen::Ui
