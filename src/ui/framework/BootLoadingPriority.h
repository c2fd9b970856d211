#pragma once
// A boot experiment: for a sample of launches the content loads of the boot run at a higher
// rate (more loads per frame), and the usual rate comes back once the world has loaded.
#include <functional>
#include <string>

namespace Tesk::Core::System {

class AssetLoadQueue;

class BootLoadingPriority {
public:
    static constexpr int HighLoadsPerFrame = 32;

    // The load queue whose rate the experiment raises; none: the draw still happens.
    static void SetQueue(AssetLoadQueue* queue);
    // Nothing while a previous rate is still remembered; otherwise draws the arm: "High" when
    // `random()` (uniform in [0, 1)) is below `chance`, else "Default".
    static void Begin(float chance, const std::function<float()>& random);
    // "Default" before any draw.
    static const std::string& Arm();
    // Gives the queue its remembered rate back; nothing when none is remembered.
    static void End();
    // For tests: forget the draw and the remembered rate.
    static void Reset();
};

}  // namespace Tesk::Core::System
