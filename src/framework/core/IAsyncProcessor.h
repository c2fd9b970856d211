#pragma once
// Runs routines that wait across frames for services that are not scene components.
#include "platform/async/Handle.h"
#include "platform/async/Task.h"

namespace Pebblefen::Framework::Core {

class IAsyncProcessor {
public:
    virtual ~IAsyncProcessor() = default;

    // Runs the routine at once up to its first wait, then on from the frame loop. The routine
    // ends, without running further, when the processor's scene object is destroyed.
    virtual Async::Handle<void> StartCoroutine(Async::Task<void> routine) = 0;
};

}  // namespace Pebblefen::Framework::Core
