#pragma once
// The first zone unlock, second version (the one that would run): the otter hands over a map,
// the dock is cleaned, the player sails to "Island00" with a map piece, clears a path and repairs
// a hut there in three tasks, returns to the hub and is pointed at the task that opens the second
// zone. Once the hut's last task is complete, every step of the trip is skipped.
#include "tutorial/definitions/island/IslandTutorial.h"

namespace Pebblefen::Tutorial::Island {

class UnlockZone1Tutorial_V2 final : public IslandTutorial {
public:
    using IslandTutorial::IslandTutorial;
    int Version() const override { return 2; }

protected:
    TutorialPhase Build() override;
};

}  // namespace Pebblefen::Tutorial::Island
