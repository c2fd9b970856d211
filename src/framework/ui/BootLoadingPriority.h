#pragma once
// A boot experiment: for a sample of launches the content loads of the boot run at a higher
// rate (more loads per frame), and the usual rate comes back once the world has loaded.
//
// One instance lives for the whole process (bound app-wide): the boot scene draws the arm, the
// world loader of the preload scene ends it, and a rate raised by one boot is remembered across
// a restart until it is given back.
#include <functional>
#include <memory>
#include <string>

#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Ui {

class AssetLoadQueue;

class BootLoadingPriority {
public:
    static constexpr int HighLoadsPerFrame = 32;

    using Deps = Di::Deps<AssetLoadQueue>;
    // The load queue whose rate the experiment raises; none: the draw still happens.
    explicit BootLoadingPriority(std::shared_ptr<AssetLoadQueue> queue = {});

    // Nothing while a previous rate is still remembered; otherwise draws the arm: "High" when
    // `random()` (uniform in [0, 1)) is below `chance`, else "Default".
    void Begin(float chance, const std::function<float()>& random);
    // "Default" before any draw.
    const std::string& Arm() const { return arm_; }
    // Gives the queue its remembered rate back; nothing when none is remembered.
    void End();

private:
    std::shared_ptr<AssetLoadQueue> queue_;
    std::string arm_ = "Default";
    int remembered_ = 0;  // 0: nothing remembered
    bool armed_ = false;  // a rate is remembered (also when there was no queue)
};

}  // namespace Pebblefen::Framework::Ui
