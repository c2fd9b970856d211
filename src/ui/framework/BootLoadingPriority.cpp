/*
 * Raises the load queue's rate for a drawn sample of boots and puts the former rate back at End.
 * The armed flag pairs the two calls: a second Begin before End neither draws again nor overwrites
 * the remembered rate.
 */
#include "ui/framework/BootLoadingPriority.h"

#include "ui/framework/AssetLoadQueue.h"

namespace Tesk::Core::System {
namespace {
struct State {
    AssetLoadQueue* queue = nullptr;
    std::string arm = "Default";
    int remembered = 0;  // 0: nothing remembered
    bool armed = false;  // a rate is remembered (also when there was no queue)
};
State& S() {
    static State state;
    return state;
}
}  // namespace

// Only the pointer is kept, so the queue must outlive its use here or be replaced by null first.
void BootLoadingPriority::SetQueue(AssetLoadQueue* queue) { S().queue = queue; }

void BootLoadingPriority::Begin(float chance, const std::function<float()>& random) {
    auto& s = S();
    if (s.armed) return;
    if (random() < chance) {
        s.arm = "High";
        s.armed = true;
        // Read before the rate is raised; otherwise End would restore the high rate.
        s.remembered = s.queue ? s.queue->LoadsPerFrame() : 0;
        if (s.queue) s.queue->SetLoadsPerFrame(HighLoadsPerFrame);
    } else {
        s.arm = "Default";
    }
}

const std::string& BootLoadingPriority::Arm() { return S().arm; }

void BootLoadingPriority::End() {
    auto& s = S();
    if (!s.armed) return;
    if (s.queue && s.remembered > 0) s.queue->SetLoadsPerFrame(s.remembered);
    s.armed = false;
    s.remembered = 0;
}

void BootLoadingPriority::Reset() {
    auto& s = S();
    s.arm = "Default";
    s.armed = false;
    s.remembered = 0;
}

}  // namespace Tesk::Core::System
