/*
 * Starts routines on the runtime's scheduler, bound to a token that is dropped on destruction.
 */
#include "framework/core/AsyncProcessor.h"

#include <stdexcept>
#include <utility>

#include "platform/async/Scheduler.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Framework::Core {

Async::Handle<void> AsyncProcessor::StartCoroutine(Async::Task<void> routine) {
    // The token is empty after OnDestroy, so a late start throws instead of handing over a routine
    // without an owner.
    if (!alive_ || IsDestroyed() || !GetScene()) throw std::logic_error("AsyncProcessor: not on an object in a scene");
    return GetRuntime().Scheduler().Start(std::move(routine), Async::Lifetime(alive_), "AsyncProcessor routine");
}

void AsyncProcessor::OnDestroy() { alive_.reset(); }

}  // namespace Pebblefen::Framework::Core
