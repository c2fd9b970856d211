#pragma once
// The player's experience and level. The tracker's service comes with the experience work; its
// messages are defined now, since storage (built on the rewards) recounts its producer slots
// whenever the level changes.
namespace Pebblefen::Rewards {

class ExperienceTracker {
public:
    // After every experience change: the points, the points the level needs, and the level
    // counted from 0 (shown as XpLevel + 1).
    struct XpUpdatedSignal {
        int XpPoints = 0;
        int XpRequired = 0;
        int XpLevel = 0;
    };
};

}  // namespace Pebblefen::Rewards
