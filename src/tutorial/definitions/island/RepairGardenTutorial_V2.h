#pragma once
// The garden's repair, second version (the one that would run): forage points, the squirrels'
// story in two short camera scenes, finding items through the item information screen, walks to
// two characters, the trading post's orders, the trip to Shrine Island with a map piece, the
// shrine, and the task list.
#include "tutorial/definitions/island/IslandTutorial.h"

namespace Pebblefen::Tutorial::Island {

class RepairGardenTutorial_V2 final : public IslandTutorial {
public:
    using IslandTutorial::IslandTutorial;
    int Version() const override { return 2; }

protected:
    TutorialPhase Build() override;
};

}  // namespace Pebblefen::Tutorial::Island
