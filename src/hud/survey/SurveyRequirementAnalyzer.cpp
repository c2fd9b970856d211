/*
 * Decides whether the player may be offered a survey, from the server settings and the player's
 * level.
 */
#include "hud/survey/SurveyRequirementAnalyzer.h"

#include "data/records/PlayerState.h"
#include "framework/core/ICoreServerSettings.h"
#include "hud/survey/JsonSurveyData.h"

namespace Pebblefen::Hud {

SurveyRequirementAnalyzer::SurveyRequirementAnalyzer(std::shared_ptr<PlayerRecord> player,
                                                     std::shared_ptr<Framework::Core::ICoreServerSettings> settings)
    : player_(std::move(player)), settings_(std::move(settings)) {}

bool SurveyRequirementAnalyzer::ConditionsMet(const JsonSurveyRequirements& requirements) {
    // The level bound is inclusive: for a required 5, level 5 passes and 4 fails. The server
    // switch overrides any level.
    return settings_->IsSurveyEnabled() && player_->Data().XpLevel >= requirements.XpLevel;
}

}  // namespace Pebblefen::Hud
