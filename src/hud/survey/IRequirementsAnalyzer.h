#pragma once
// Who may see a survey or one of its questions: the game decides from the player's progress.
namespace Pebblefen::Hud {

struct JsonSurveyRequirements;

class IRequirementsAnalyzer {
public:
    virtual ~IRequirementsAnalyzer() = default;
    virtual bool ConditionsMet(const JsonSurveyRequirements& requirements) = 0;
};

}  // namespace Pebblefen::Hud
