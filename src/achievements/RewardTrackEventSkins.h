/*
 * Generates one small final class per event theme from a local macro. A generated class adds just
 * two answers to its base window, the event kind and the info screen's name, and inherits
 * everything else. The macro is undefined at the end, so it can't leak into files that include
 * this one.
 */
#pragma once
// The event windows, one per event theme: each names its event kind and its info screen; the
// reward-track and producer-tile windows do the rest. Each shows through its template
// "Templates/Views/<class name>", a copy of its kind's shared window.
#include "achievements/AbstractProducerTileEventViewUGui.h"
#include "achievements/AbstractRewardTrackAchievementEventViewUGui.h"

namespace Pebblefen::Achievements {

// Kind is pasted after AchievementEventType::, so it must be a bare enumerator name, while Screen
// must be a string literal, whose static lifetime keeps the returned pointer valid. Both methods
// are marked override, so a Base without these virtuals fails to compile. The closing semicolon is
// left to each use.
#define PF_REWARD_TRACK_EVENT_SKIN(Name, Base, Kind, Screen)                                               \
    class Name final : public Base {                                                                       \
    public:                                                                                                \
        Data::AchievementEventType EventType() const override { return Data::AchievementEventType::Kind; } \
        const char* InfoScreen() const override { return Screen; }                                         \
    }

// Expands to a final class whose EventType() returns AchievementEventType::RewardTrack and whose
// InfoScreen() returns "BatsRewardTrackEventTutorialScreen2".
PF_REWARD_TRACK_EVENT_SKIN(BatsRewardTrackEventView, AbstractRewardTrackAchievementEventViewUGui, RewardTrack,
                           "BatsRewardTrackEventTutorialScreen2");
// The screen name is passed by hand and need not follow the class name: this window's screen
// begins with "Saturn". Don't derive one from the other when adding or renaming a theme.
PF_REWARD_TRACK_EVENT_SKIN(CatFoodDriveRewardTrackEventView, AbstractRewardTrackAchievementEventViewUGui, RewardTrack,
                           "SaturnRewardTrackEventTutorialScreen2");
PF_REWARD_TRACK_EVENT_SKIN(MovieNightRewardTrackEventView, AbstractRewardTrackAchievementEventViewUGui, RewardTrack,
                           "MovieNightRewardTrackEventTutorialScreen2");
PF_REWARD_TRACK_EVENT_SKIN(PumpkinSpiceRewardTrackEventView, AbstractRewardTrackAchievementEventViewUGui, RewardTrack,
                           "PumpkinSpiceRewardTrackEventTutorialScreen2");
PF_REWARD_TRACK_EVENT_SKIN(SattysPattysRewardTrackEventView, AbstractRewardTrackAchievementEventViewUGui, RewardTrack,
                           "SattysPattysRewardTrackEventTutorialScreen2");
PF_REWARD_TRACK_EVENT_SKIN(TacoTuesdayRewardTrackEventView, AbstractRewardTrackAchievementEventViewUGui, RewardTrack,
                           "TacoTuesdayRewardTrackEventTutorialScreen2");
// From here the kind is RewardTrackTile on the same base, so EventType() is what tells these
// windows from the ones above.
PF_REWARD_TRACK_EVENT_SKIN(CursedVersionRewardTrackTileEventView, AbstractRewardTrackAchievementEventViewUGui,
                           RewardTrackTile, "CursedVersionRewardTrackTileEventTutorialScreen2");
// Another screen whose name differs from its class, beginning with "Pepper".
PF_REWARD_TRACK_EVENT_SKIN(HotHotHeatRewardTrackTileEventView, AbstractRewardTrackAchievementEventViewUGui,
                           RewardTrackTile, "PepperRewardTrackTileEventTutorialScreen2");
PF_REWARD_TRACK_EVENT_SKIN(LimitedEditionRewardTrackTileEventView, AbstractRewardTrackAchievementEventViewUGui,
                           RewardTrackTile, "LimitedEditionRewardTrackTileEventTutorialScreen2");
PF_REWARD_TRACK_EVENT_SKIN(PoolPartyRewardTrackTileEventView, AbstractRewardTrackAchievementEventViewUGui,
                           RewardTrackTile, "PoolPartyRewardTrackTileEventTutorialScreen2");
PF_REWARD_TRACK_EVENT_SKIN(SneakerHeadRewardTrackTileEventView, AbstractRewardTrackAchievementEventViewUGui,
                           RewardTrackTile, "SneakerHeadRewardTrackTileEventTutorialScreen2");
// Base and kind change together here: ProducerTile windows build on the producer-tile base, not on
// the reward-track one.
PF_REWARD_TRACK_EVENT_SKIN(BlackoutProducerTileEventView, AbstractProducerTileEventViewUGui, ProducerTile,
                           "BlackoutProducerTileEventTutorialScreen2");
PF_REWARD_TRACK_EVENT_SKIN(BrunchnProducerTileEventView, AbstractProducerTileEventViewUGui, ProducerTile,
                           "BrunchnProducerTileEventTutorialScreen2");
PF_REWARD_TRACK_EVENT_SKIN(CampCursedProducerTileEventView, AbstractProducerTileEventViewUGui, ProducerTile,
                           "CampCursedProducerTileEventTutorialScreen2");
PF_REWARD_TRACK_EVENT_SKIN(GarageBandProducerTileEventView, AbstractProducerTileEventViewUGui, ProducerTile,
                           "GarageBandProducerTileEventTutorialScreen2");

#undef PF_REWARD_TRACK_EVENT_SKIN

}  // namespace Pebblefen::Achievements
