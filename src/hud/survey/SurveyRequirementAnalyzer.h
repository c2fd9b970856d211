#pragma once
// The game's audience rule for surveys: with surveys on, a player whose experience level is at
// least the requirement's "xpLevel" may see it (the other requirement fields are not read). Each
// level-up forces a survey refresh, past the one-minute throttle.
#include <memory>

#include "framework/data/ISaveManager.h"
#include "hud/survey/IRequirementsAnalyzer.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Core {
class ICoreServerSettings;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Data {
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Hud {

class SurveyRequirementAnalyzer final : public IRequirementsAnalyzer {
public:
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Interfaces = Di::Interfaces<IRequirementsAnalyzer>;
    using Deps = Di::Deps<PlayerRecord, Framework::Core::ICoreServerSettings>;
    SurveyRequirementAnalyzer(std::shared_ptr<PlayerRecord> player,
                              std::shared_ptr<Framework::Core::ICoreServerSettings> settings);

    bool ConditionsMet(const JsonSurveyRequirements& requirements) override;

private:
    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<Framework::Core::ICoreServerSettings> settings_;
};

}  // namespace Pebblefen::Hud
