// The feature tutorials of the live set, in the order the runner offers them at equal priority.
// Each starts only once its feature shows in the game: the sticker book's once its button shows,
// the social feed's while friends' orders are on and the feed is still closed, friends' orders'
// once the tip jar shows on the board. The tip jar's own tutorial never runs in this game.
#include "data/DataLoader.h"
#include "data/records/CollectionState.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "framework/rewards/ICurrencyTracker.h"
#include "framework/ui/IViewDisplayManager.h"
#include "tutorial/definitions/features/CollectionsTutorial.h"
#include "tutorial/definitions/features/EnergyBoost2Tutorial.h"
#include "tutorial/definitions/features/EnergyBoostTutorial.h"
#include "tutorial/definitions/features/FreeEnergyTutorial.h"
#include "tutorial/definitions/features/ICollectionsIntro.h"
#include "tutorial/definitions/features/IFeatureTutorialSettings.h"
#include "tutorial/definitions/features/ITutorialSelection.h"
#include "tutorial/definitions/features/PartialCompletionTutorial.h"
#include "tutorial/definitions/features/ProducerInventoryTutorial.h"
#include "tutorial/definitions/features/RewardQueueTutorial.h"
#include "tutorial/definitions/features/SocialFeedTutorial.h"
#include "tutorial/definitions/features/SocialOrderTutorial.h"
#include "tutorial/definitions/features/StickerBookTutorial.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/ITutorialDialogs.h"
#include "tutorial/engine/LiveTutorials.h"
#include "tutorial/engine/Triggers.h"

namespace Pebblefen::Tutorial {

PF_ACTIVE_TUTORIAL(kLiveGroup, CollectionsTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, StickerBookTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, SocialFeedTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, SocialOrderTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, EnergyBoostTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, EnergyBoost2Tutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, FreeEnergyTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, PartialCompletionTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, ProducerInventoryTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, RewardQueueTutorial);

}  // namespace Pebblefen::Tutorial
