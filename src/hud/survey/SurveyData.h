#pragma once
// The player's survey record (slot 0, saved as "Tesk.Core.Data.SurveyData"): the survey under
// way, when the last one ended (the cooldown counts from there), the surveys finished or paid,
// and every survey ever started with its start. An unreadable record comes back empty.
//
// The identity sent to the outside survey service is PlayerId: the preference "PlayerSurveyId",
// written (and saved at once) with a new random GUID the first time it is asked for.
#include <map>
#include <string>
#include <vector>

#include "framework/data/CorruptStatePolicy.h"
#include "framework/data/SaveData.h"

namespace Engine {
class Preferences;
}  // namespace Engine

namespace Pebblefen::Hud {

class SurveyData final : public Framework::Data::SaveData {
public:
    static constexpr Framework::Data::CorruptStatePolicy CorruptState = Framework::Data::CorruptStatePolicy::Recreate;
    static constexpr const char* PlayerIdPreference = "PlayerSurveyId";

    SurveyData();

    std::string ActiveSurveyId;
    Framework::Data::SaveTime SurveyEndDate = Framework::Data::SaveTime::min();
    std::vector<std::string> CompletedSurveyIds;
    std::map<std::string, Framework::Data::SaveTime> ShownSurveyIds;
    Framework::Data::SaveTime SurveyStartDate = Framework::Data::SaveTime::min();
    std::string PlayerSurveyId;  // a GUID made with the record; kept, not sent

    bool IsCompleted(const std::string& surveyId) const;
    // Appends the id unless it is there already.
    void MarkCompleted(const std::string& surveyId);

    static std::string PlayerId(Engine::Preferences& preferences);

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const SurveyData&) const = default;
};

}  // namespace Pebblefen::Hud
