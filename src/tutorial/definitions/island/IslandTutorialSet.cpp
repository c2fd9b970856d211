/*
 * Registers the island tutorials with a dependency container under the one interface they share,
 * TutorialDefinition. Bind passes a single list of types to BindEach, which turns it into one
 * binding per type. A new tutorial joins the set by having its header included and its class added
 * to that list.
 */
#include "tutorial/definitions/island/IslandTutorialSet.h"

#include "platform/di/Container.h"
#include "tutorial/definitions/island/IslandFeatureTutorials.h"
#include "tutorial/definitions/island/NewPlayerTutorial.h"
#include "tutorial/definitions/island/RepairGardenTutorial.h"
#include "tutorial/definitions/island/RepairGardenTutorial_V2.h"
#include "tutorial/definitions/island/RepairGeneralStoreTutorial.h"
#include "tutorial/definitions/island/RepairGeneralStoreTutorial_V2.h"
#include "tutorial/definitions/island/StoryDialogTutorials.h"
#include "tutorial/definitions/island/UnlockZone1Tutorial.h"
#include "tutorial/definitions/island/UnlockZone1Tutorial_V2.h"

namespace Pebblefen::Tutorial::Island {

namespace {

// The comma fold runs left to right, so the bindings are made in the order the types are listed.
// An empty list would still compile and bind nothing.
template <class... Definitions>
void BindEach(Di::Container& c) {
    (c.Bind<TutorialDefinition>().To<Definitions>().AsSingle(), ...);
}

}  // namespace

// Nothing here checks for earlier bindings: a second call on the same container makes all nineteen
// again.
void IslandTutorialSet::Bind(Di::Container& container) {
    BindEach<NewPlayerTutorial, RepairGeneralStoreTutorial, RepairGeneralStoreTutorial_V2, RepairGardenTutorial,
             RepairGardenTutorial_V2, UnlockZone1Tutorial, UnlockZone1Tutorial_V2, CraftingTutorial,
             ProducerUpgradeTutorial, HouseExplainTutorial, HouseIntroTutorial, RepairBakeryTutorial,
             RepairBlacksmithTutorial, RepairSorcererTutorial, RepairTailorTutorial, RescueDeerTutorial,
             SpriteRescueTutorial, ResearchNodeTutorial, UpgradeGeneralStoreTutorial>(container);
}

}  // namespace Pebblefen::Tutorial::Island
