#pragma once
// A user prompt that asks once the player's progress crosses a threshold: the first ask at the
// entry's initial threshold, each further one `repeatThreshold` past the progress of the last
// ask (or past the initial threshold, when that is larger), until `maxRepeatCount` asks were
// made or the player did what it asks. It asks at most once per session, and only after more
// than `MinSessionSecondsBeforePrompt` seconds of the session were played. The ask records the
// progress and the session and saves the core settings at once, before the dialog opens.
#include <memory>

#include "accounts/UserPromptBase.h"
#include "framework/core/BuildHelper.h"

namespace Pebblefen::Framework::Core {
class IPlayerSessionData;
class ITimeProvider;
struct UserPromptStatus;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Accounts {

struct ThresholdPromptServices {
    std::shared_ptr<Framework::Core::ITimeProvider> time;
    std::shared_ptr<Framework::Core::IPlayerSessionData> session;
    Framework::Core::PlatformType platform = Framework::Core::BuildHelper::Platform;
};

class ThresholdUserPrompt : public UserPromptBase {
public:
    static constexpr int Never = 2147483647;

    ThresholdUserPrompt(UserPromptServices base, ThresholdPromptServices threshold);

    bool EvaluateConditions(const UserPromptData& promptData) override;
    // The player's progress now.
    virtual int GetThresholdValue() = 0;

    // The progress the next ask needs: Never once the prompt is done or its asks are used up.
    static int RequiredValue(const Framework::Core::UserPromptStatus& status, const UserPromptData& promptData);
    static bool IsValidPlatform(UserPromptPlatform wanted, Framework::Core::PlatformType running);

protected:
    ThresholdPromptServices threshold_;
};

}  // namespace Pebblefen::Accounts
