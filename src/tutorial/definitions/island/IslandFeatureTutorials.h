#pragma once
// The island's short feature tutorials: the first recipe and the crafting screens, the producer
// upgrade screens, and a pause when the first research node appears (no popup shows meanwhile).
#include "tutorial/definitions/island/IslandTutorial.h"

namespace Pebblefen::Tutorial::Island {

class CraftingTutorial final : public IslandTutorial {
public:
    using IslandTutorial::IslandTutorial;

protected:
    TutorialPhase Build() override;
};

class ProducerUpgradeTutorial final : public IslandTutorial {
public:
    using IslandTutorial::IslandTutorial;

protected:
    TutorialPhase Build() override;
};

class ResearchNodeTutorial final : public IslandTutorial {
public:
    using IslandTutorial::IslandTutorial;

protected:
    TutorialPhase Build() override;
};

}  // namespace Pebblefen::Tutorial::Island
