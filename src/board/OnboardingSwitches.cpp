/*
 * Answers whether a named switch in a server setting is on, and whether the early areas are still
 * unfinished. IsEnabled fetches the cached text on each call but parses it only when it differs
 * from the last one, so a changed setting takes effect at the next question.
 */
#include "board/OnboardingSwitches.h"

#include <algorithm>
#include "board/SettingText.h"

#include "core/IServerSettings.h"
#include "data/records/TaskState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"

namespace Pebblefen::Board {

OnboardingSwitches::OnboardingSwitches(std::shared_ptr<Core::IServerSettings> settings,
                                       Di::Optional<TaskRecord> taskState)
    : settings_(std::move(settings)), taskState_(taskState.Shared()) {}

bool OnboardingSwitches::IsEnabled(std::string_view id) {
    const auto text = settings_->GetCachedValue<std::string>("OnboardingImprovements");
    if (!parsed_ || text != parsedText_) {
        parsed_ = true;
        // Remembered before parsing, so a text that throws is logged once and not again on each
        // call.
        parsedText_ = text;
        switches_.clear();
        try {
            if (!text.empty()) switches_ = settings_->ParseSetting(text);
        } catch (const std::exception&) {
            Engine::Log::Error("Error parsing OnboardingImprovements setting " + text);
        }
    }
    auto it = switches_.find(std::string(id));
    if (it == switches_.end()) return false;
    // " true " counts: spaces around the value are allowed.
    std::string_view value = it->second;
    const auto first = value.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    // For "\ttrue " first is 1 and the last non-blank index is 4, so the length is 4 - 1 + 1 = 4,
    // leaving "true".
    value = value.substr(first, value.find_last_not_of(" \t") - first + 1);
    return ParseSettingBool(value).value_or(false);
}

bool OnboardingSwitches::AreaCompleted(std::string_view area) const {
    if (!taskState_) return false;
    const auto& done = taskState_->Data().CompletedAreas;
    return std::find(done.begin(), done.end(), area) != done.end();
}

bool OnboardingSwitches::IsInFirstArea() const { return !AreaCompleted(FirstAreaId); }
// Looks at the second area alone; whether the first is completed plays no part.
bool OnboardingSwitches::IsInFirstTwoAreas() const { return !AreaCompleted(SecondAreaId); }
bool OnboardingSwitches::IsInFirstThreeAreas() const { return !AreaCompleted(ThirdAreaId); }

}  // namespace Pebblefen::Board
