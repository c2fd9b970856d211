#pragma once
// The garden's repair, first version: the second version's story with the board work written
// out (a board, merge, close and task sequence for each task, with reminders of the forage
// points before them), the trip to Shrine Island through the travel view's explore and visit
// buttons, and a board sequence on Shrine Island. The runner keeps the second version; this one
// never runs.
#include "tutorial/definitions/island/IslandTutorial.h"

namespace Pebblefen::Tutorial::Island {

class RepairGardenTutorial final : public IslandTutorial {
public:
    using IslandTutorial::IslandTutorial;

protected:
    TutorialPhase Build() override;
};

}  // namespace Pebblefen::Tutorial::Island
