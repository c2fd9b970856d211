/*
 * Produces one tutorial class per event from a single template whose argument is the event's name
 * as a compile-time string. The shared base supplies the behaviour and the constructors, and the
 * template answers only EventName.
 */
#pragma once
// The sixteen events introduced by the shared template, each by its name; the season pass plays
// no dialog.
#include <string>

#include "tutorial/definitions/events/AbstractRewardTrackEventTutorial.h"

namespace Pebblefen::Tutorial::Definition {

// Different names give distinct types, which lets each event be listed as a tutorial of its own.
// Two aliases with the same text would be one and the same type, not two tutorials.
template <Di::FixedString Event>
class RewardTrackEventTutorialOf : public AbstractRewardTrackEventTutorial {
public:
    using AbstractRewardTrackEventTutorial::AbstractRewardTrackEventTutorial;
    // Copies the template argument into a new string: the type made with "SaturnRewardTrackEvent"
    // returns exactly that text. A misspelt argument still compiles, as any text makes a valid
    // type.
    std::string EventName() const override { return std::string(Event.View()); }
};

using BatsRewardTrackEventTutorial = RewardTrackEventTutorialOf<"BatsRewardTrackEvent">;
using BlackoutProducerTileEventTutorial = RewardTrackEventTutorialOf<"BlackoutProducerTileEvent">;
using BrunchnProducerTileEventTutorial = RewardTrackEventTutorialOf<"BrunchnProducerTileEvent">;
using CampCursedProducerTileEventTutorial = RewardTrackEventTutorialOf<"CampCursedProducerTileEvent">;
using CursedVersionRewardTrackTileEventTutorial = RewardTrackEventTutorialOf<"CursedVersionRewardTrackTileEvent">;
using GarageBandProducerTileEventTutorial = RewardTrackEventTutorialOf<"GarageBandProducerTileEvent">;
using LimitedEditionRewardTrackTileEventTutorial = RewardTrackEventTutorialOf<"LimitedEditionRewardTrackTileEvent">;
using MovieNightRewardTrackEventTutorial = RewardTrackEventTutorialOf<"MovieNightRewardTrackEvent">;
using PepperRewardTrackTileEventTutorial = RewardTrackEventTutorialOf<"PepperRewardTrackTileEvent">;
using PoolPartyRewardTrackTileEventTutorial = RewardTrackEventTutorialOf<"PoolPartyRewardTrackTileEvent">;
using PumpkinSpiceRewardTrackEventTutorial = RewardTrackEventTutorialOf<"PumpkinSpiceRewardTrackEvent">;
using SattysPattysRewardTrackEventTutorial = RewardTrackEventTutorialOf<"SattysPattysRewardTrackEvent">;
using SaturnRewardTrackEventTutorial = RewardTrackEventTutorialOf<"SaturnRewardTrackEvent">;
using SneakerHeadRewardTrackTileEventTutorial = RewardTrackEventTutorialOf<"SneakerHeadRewardTrackTileEvent">;
using TacoTuesdayRewardTrackEventTutorial = RewardTrackEventTutorialOf<"TacoTuesdayRewardTrackEvent">;

// The season pass: its pictures without the dialog.
class GlimmercupPassEventTutorial final : public RewardTrackEventTutorialOf<"GlimmercupPassEvent"> {
public:
    using RewardTrackEventTutorialOf::RewardTrackEventTutorialOf;
    // Deriving from the named template instance keeps EventName and the constructors, so the
    // dialog choice is the only thing changed.
    bool SkipDialog() const override { return true; }
};

}  // namespace Pebblefen::Tutorial::Definition
