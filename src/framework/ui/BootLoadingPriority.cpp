/*
 * Raises the load queue's rate in one arm of a boot experiment and restores it in End.
 */
#include "framework/ui/BootLoadingPriority.h"

#include "framework/ui/AssetLoadQueue.h"

namespace Pebblefen::Framework::Ui {

BootLoadingPriority::BootLoadingPriority(std::shared_ptr<AssetLoadQueue> queue) : queue_(queue) {}

void BootLoadingPriority::Begin(float chance, const std::function<float()>& random) {
    // Without this, a second Begin could remember the raised 32 as the usual rate, and End would
    // then restore 32.
    if (armed_) return;
    if (random() < chance) {
        arm_ = "High";
        armed_ = true;
        remembered_ = queue_ ? queue_->LoadsPerFrame() : 0;
        if (queue_) queue_->SetLoadsPerFrame(HighLoadsPerFrame);
    } else {
        arm_ = "Default";
    }
}

void BootLoadingPriority::End() {
    if (!armed_) return;
    if (queue_ && remembered_ > 0) queue_->SetLoadsPerFrame(remembered_);
    armed_ = false;
    remembered_ = 0;
}

}  // namespace Pebblefen::Framework::Ui
