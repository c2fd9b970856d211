#pragma once
// The island's new-player tutorial: from the opening cutscene on the beach through the first four
// tasks. The task card is explained, the board opened, tools and cleaning items merged up, each
// task opened and completed from its marker, and the otter met and rescued. No popup shows while
// it runs. Its name is the live new-player tutorial's; it is the island set's own version of it.
#include "tutorial/definitions/island/IslandTutorial.h"

namespace Pebblefen::Tutorial::Island {

class NewPlayerTutorial final : public IslandTutorial {
public:
    using IslandTutorial::IslandTutorial;
    // Content addresses carry no file extension.
    static constexpr const char* Cutscene = "Assets/Pebblefen/Cutscene/Cutscene1";

protected:
    TutorialPhase Build() override;
};

}  // namespace Pebblefen::Tutorial::Island
