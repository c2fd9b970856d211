#pragma once
// The general store's repair, second version (the one that would run): a free cleaning kit is
// collected and the badger rescued, cleaning items and tools are merged up for six tasks, the
// first world producer (wood) is shown, and the store is repaired in two stages with the
// badger's dialogs between them. A board step whose item is already there is skipped.
#include "tutorial/definitions/island/IslandTutorial.h"

namespace Pebblefen::Tutorial::Island {

class RepairGeneralStoreTutorial_V2 final : public IslandTutorial {
public:
    using IslandTutorial::IslandTutorial;
    int Version() const override { return 2; }

protected:
    TutorialPhase Build() override;
};

}  // namespace Pebblefen::Tutorial::Island
