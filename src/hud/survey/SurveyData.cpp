/*
 * Keeps the player's survey history and gives each player a lasting id for surveys. One field list
 * serves both saving and loading, so the two directions share the same keys. The id from PlayerId
 * lives in the preferences, apart from the record, so recreating the record does not change it.
 */
#include "hud/survey/SurveyData.h"

#include <algorithm>

#include "data/records/RecordJson.h"
#include "framework/core/Guid.h"
#include "framework/data/RecordType.h"
#include "platform/base/Log.h"
#include "platform/engine/Preferences.h"

namespace Pebblefen::Hud {

namespace {

// The record's files keep the name they were first saved under.
const bool kNameRegistered = [] {
    Framework::Data::RegisterSaveTypeName(typeid(SurveyData), "Tesk.Core.Data.SurveyData");
    return true;
}();

// V is const when writing and mutable when reading. A key renamed here no longer matches records
// already saved.
template <class Io, Data::RecordJson::ConstOr<SurveyData> V>
void Fields(Io&& io, V& v) {
    io("ActiveSurveyId", v.ActiveSurveyId);
    io("SurveyEndDate", v.SurveyEndDate);
    io("CompletedSurveyIds", v.CompletedSurveyIds);
    io("ShownSurveyIds", v.ShownSurveyIds);
    io("SurveyStartDate", v.SurveyStartDate);
    io("PlayerSurveyId", v.PlayerSurveyId);
}

}  // namespace

// Two fresh records compare unequal, since each draws its own GUID.
SurveyData::SurveyData() : PlayerSurveyId(Framework::Core::Guid::NewGuid().ToString()) { (void)kNameRegistered; }

bool SurveyData::IsCompleted(const std::string& surveyId) const {
    return std::find(CompletedSurveyIds.begin(), CompletedSurveyIds.end(), surveyId) != CompletedSurveyIds.end();
}

void SurveyData::MarkCompleted(const std::string& surveyId) {
    // Ids stay unique, in order of first completion: marking "a", "b", "a" leaves "a", "b".
    if (!IsCompleted(surveyId)) CompletedSurveyIds.push_back(surveyId);
}

std::string SurveyData::PlayerId(Engine::Preferences& preferences) {
    if (!preferences.HasKey(PlayerIdPreference)) {
        preferences.SetString(PlayerIdPreference, Framework::Core::Guid::NewGuid().ToString());
        // A reward link comes back for this id: losing it loses the reward.
        if (!preferences.Save()) Engine::Log::Error("SurveyData: the player's survey id could not be saved");
    }
    // Reached after a failed save too, which is only logged.
    return preferences.GetString(PlayerIdPreference);
}

void SurveyData::WriteFields(nlohmann::json& out) const { Fields(Data::RecordJson::Writer(out), *this); }

void SurveyData::ReadFields(const nlohmann::json& in) { Fields(Data::RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Hud
