#pragma once
// The saved progress of the tutorials: which phases were started and completed, which of their
// steps ended, and where the running phase stands, so that a tutorial cut off by a restart
// resumes at the step that was running. The runner is its only writer. Slot 0.
//
// A phase string names one version of a phase: "NewPlayer:1". Every reader also takes a bare
// phase name, which counts for each version of it.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataTypes.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Tutorial {

class TutorialState final : public Framework::Data::SaveData {
public:
    int CurrentTextIndex = 0;  // set to 0 whenever a step ends; nothing reads it
    std::optional<std::string> CurrentTutorialPhaseName;
    int CurrentTutorialPhaseVersion = 1;
    std::optional<std::string> CurrentTutorialStepName;
    std::vector<std::string> TutorialPhasesStarted;                          // one entry per start, in start order
    std::vector<std::string> TutorialPhasesCompleted;                        // each at most once
    std::map<std::string, std::vector<std::string>> TutorialStepsCompleted;  // per phase string
    Framework::Data::SaveTime LastStepCompletedTime = Framework::Data::SaveTime::min();
    std::optional<std::string> LastStepCompletedName;
    Data::Float2 LastPlayerPos;

    // "{name}:{version}".
    static std::string CreatePhaseString(const std::string& phaseName, int version);
    // The inverse: (name, version); one part gives version 1, an empty text or any other count of
    // parts (none, 0). A version that is not a number throws std::invalid_argument.
    static std::pair<std::optional<std::string>, int> ParsePhaseAndVersion(const std::string& phaseString);
    // Whether an entry of TutorialPhasesCompleted begins with `phaseName` (a bare name, every
    // version of it, and any longer name that begins with it count).
    bool IsTutorialPhaseCompleted(const std::string& phaseName) const;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const TutorialState&) const = default;
};

}  // namespace Pebblefen::Tutorial
