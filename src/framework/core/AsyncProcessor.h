#pragma once
// The routine host: a component on its own scene object ("AsyncProcessor"), so routines started
// through it live as long as that object. It keeps no state of its own.
#include <memory>

#include "framework/core/IAsyncProcessor.h"
#include "platform/engine/Component.h"

namespace Pebblefen::Framework::Core {

class AsyncProcessor final : public Engine::Component, public IAsyncProcessor {
public:
    static constexpr const char* kObjectName = "AsyncProcessor";

    // Throws std::logic_error once the component is destroyed or while it is in no scene.
    Async::Handle<void> StartCoroutine(Async::Task<void> routine) override;

    void OnDestroy() override;

private:
    // Routines are owned by this token rather than by the component itself: the container still
    // holds the component after its object is destroyed, and the routines must end then.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Pebblefen::Framework::Core
