/*
 * Decides whether a progress-based prompt may ask now, from the stored ask history, the settings
 * entry, the player's progress and the current session. EvaluateConditions gathers these, gets the
 * needed progress from RequiredValue and, on success, writes the ask's progress and session back
 * and saves. The number of asks is raised elsewhere, in UserPromptBase::ShowPrompt, so the two
 * steps together make up one recorded ask.
 */
#include "accounts/ThresholdUserPrompt.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/core/IPlayerSessionData.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"

namespace Pebblefen::Accounts {

namespace {
template <class V>
V Get(const std::map<Framework::Core::UserPromptType, V>& map, Framework::Core::UserPromptType type, V fallback) {
    const auto it = map.find(type);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

ThresholdUserPrompt::ThresholdUserPrompt(UserPromptServices base, ThresholdPromptServices threshold)
    : UserPromptBase(std::move(base)), threshold_(std::move(threshold)) {}

bool ThresholdUserPrompt::IsValidPlatform(UserPromptPlatform wanted, Framework::Core::PlatformType running) {
    switch (wanted) {
        case UserPromptPlatform::All: return true;
        case UserPromptPlatform::Android: return running == Framework::Core::PlatformType::Android;
        case UserPromptPlatform::iOS: return running == Framework::Core::PlatformType::Ios;
    }
    // Reached only by a value outside the three enumerators, which then matches no platform.
    return false;
}

// With an initial threshold of 10, a repeat step of 5 and maxRepeatCount 3, the first ask needs
// 10; if it came at 12, the second needs 17, and after three asks the answer is Never.
// maxRepeatCount is not consulted for the first ask.
int ThresholdUserPrompt::RequiredValue(const Framework::Core::UserPromptStatus& status,
                                       const UserPromptData& promptData) {
    const auto type = promptData.promptType;
    if (Get(status.ShownSystemPrompt, type, false)) return Never;
    const int count = Get(status.AskCount, type, 0);
    if (count == 0) return promptData.initialThreshold;
    if (count < promptData.maxRepeatCount) {
        // Widened, so a huge repeat step can't wrap around into an early ask.
        const long long next =
            static_cast<long long>(std::max(Get(status.AskThreshold, type, 0), promptData.initialThreshold)) +
            promptData.repeatThreshold;
        // 2147483640 plus a step of 100 is capped at Never, which ends the asking.
        return static_cast<int>(std::min<long long>(next, Never));
    }
    return Never;
}

// Not a plain query: a true result has already stored and saved the ask, so a second call in the
// same session returns false. Call it only when the prompt will really be shown.
bool ThresholdUserPrompt::EvaluateConditions(const UserPromptData& promptData) {
    if (!IsValidPlatform(promptData.platform, threshold_.platform)) return false;
    auto& status = base_.coreSettings->Data().PromptStatus;
    const auto type = PromptType();
    const int value = GetThresholdValue();
    const int count = Get(status.AskCount, type, 0);
    const auto& session = threshold_.session->SessionGuid();
    const bool newSession = session != Get(status.AskSession, type, Framework::Core::Guid{});
    const float played = threshold_.time->GameTime() - threshold_.session->SessionStartTime();
    const int required = RequiredValue(status, promptData);
    // Never needs its own test, because a progress of 2147483647 would otherwise satisfy value >=
    // required. The time test is strict: with a minimum of 60, exactly 60 seconds is still too
    // early.
    if (required == Never || value < required ||
        !(played > static_cast<float>(promptData.MinSessionSecondsBeforePrompt)) || !newSession)
        return false;
    status.AskThreshold[type] = value;
    status.AskSession[type] = session;
    base_.coreSettings->ForceSave();
    Engine::Log::Info("Prompt across threshold because value " + std::to_string(value) + " is over the threshold " +
                      std::to_string(required) + " (x" + std::to_string(count) + ")");
    return true;
}

}  // namespace Pebblefen::Accounts
