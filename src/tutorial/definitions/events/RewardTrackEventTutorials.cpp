/*
 * Lists the reward track event tutorials in kLiveGroup, one PF_ACTIVE_TUTORIAL line per class; the
 * classes themselves come from the header.
 */
#include "tutorial/definitions/events/RewardTrackEventTutorials.h"

#include "framework/ui/IViewDisplayManager.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/LiveTutorials.h"
#include "tutorial/engine/Triggers.h"

namespace Pebblefen::Tutorial::Definition {

// Each line names a type declared in the header, so a new event takes two edits: the type there
// and its line here. The alias alone does not put the tutorial in the group.
PF_ACTIVE_TUTORIAL(kLiveGroup, BatsRewardTrackEventTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, BlackoutProducerTileEventTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, BrunchnProducerTileEventTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, CampCursedProducerTileEventTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, CursedVersionRewardTrackTileEventTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, GarageBandProducerTileEventTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, LimitedEditionRewardTrackTileEventTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, MovieNightRewardTrackEventTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, PepperRewardTrackTileEventTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, PoolPartyRewardTrackTileEventTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, PumpkinSpiceRewardTrackEventTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, SattysPattysRewardTrackEventTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, SaturnRewardTrackEventTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, SneakerHeadRewardTrackTileEventTutorial);
// This one is a class of its own and not an alias, because it also overrides SkipDialog; it is
// listed in the same way as the others.
PF_ACTIVE_TUTORIAL(kLiveGroup, GlimmercupPassEventTutorial);
PF_ACTIVE_TUTORIAL(kLiveGroup, TacoTuesdayRewardTrackEventTutorial);

}  // namespace Pebblefen::Tutorial::Definition
