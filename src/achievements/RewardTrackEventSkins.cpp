/*
 * Hands each concrete event window to PF_SIGNAL_VIEW together with its class name as text. The
 * classes themselves are generated by the skin macro in the header, so a window is spelled in two
 * places, and the string here has to match the class name because the window's template path is
 * built from that name.
 */
#include "achievements/RewardTrackEventSkins.h"

#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/IAchievementEventCache.h"
#include "core/ILocalizedTextProvider.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "platform/tween/Tweener.h"
#include "rewards/IInfoScreens.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/SignalView.h"

namespace Pebblefen::Achievements {

// These six are of the RewardTrack kind.
PF_SIGNAL_VIEW(BatsRewardTrackEventView, "BatsRewardTrackEventView");
PF_SIGNAL_VIEW(CatFoodDriveRewardTrackEventView, "CatFoodDriveRewardTrackEventView");
PF_SIGNAL_VIEW(MovieNightRewardTrackEventView, "MovieNightRewardTrackEventView");
PF_SIGNAL_VIEW(PumpkinSpiceRewardTrackEventView, "PumpkinSpiceRewardTrackEventView");
PF_SIGNAL_VIEW(SattysPattysRewardTrackEventView, "SattysPattysRewardTrackEventView");
PF_SIGNAL_VIEW(TacoTuesdayRewardTrackEventView, "TacoTuesdayRewardTrackEventView");
// These five share the base class of the six above but report the RewardTrackTile kind.
PF_SIGNAL_VIEW(CursedVersionRewardTrackTileEventView, "CursedVersionRewardTrackTileEventView");
PF_SIGNAL_VIEW(HotHotHeatRewardTrackTileEventView, "HotHotHeatRewardTrackTileEventView");
PF_SIGNAL_VIEW(LimitedEditionRewardTrackTileEventView, "LimitedEditionRewardTrackTileEventView");
PF_SIGNAL_VIEW(PoolPartyRewardTrackTileEventView, "PoolPartyRewardTrackTileEventView");
PF_SIGNAL_VIEW(SneakerHeadRewardTrackTileEventView, "SneakerHeadRewardTrackTileEventView");
// The last four derive from the producer-tile window and report ProducerTile.
PF_SIGNAL_VIEW(BlackoutProducerTileEventView, "BlackoutProducerTileEventView");
PF_SIGNAL_VIEW(BrunchnProducerTileEventView, "BrunchnProducerTileEventView");
PF_SIGNAL_VIEW(CampCursedProducerTileEventView, "CampCursedProducerTileEventView");
PF_SIGNAL_VIEW(GarageBandProducerTileEventView, "GarageBandProducerTileEventView");

}  // namespace Pebblefen::Achievements
