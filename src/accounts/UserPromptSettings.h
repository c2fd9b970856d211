#pragma once
// What each user prompt asks and when: one entry per prompt type, read from the data asset
// "RatingUserPromptSettings" (type "UserPromptSettings"):
//
//   Prompts:
//     - {promptType: Rating, platform: All, initialThreshold: 8, repeatThreshold: 12,
//        maxRepeatCount: 3, icon: Atlas/Icons/Rating, MinSessionSecondsBeforePrompt: 120,
//        titleTextKey: RATING_TITLE, bodyTextKey: RATING_PROMPT}
//
// Types and platforms are read by name or number. A type listed twice is reported ("User Prompt
// Data misconfigured: type Rating is used multiple times"); the prompt takes the last entry.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/UserPromptStatus.h"
#include "platform/di/Deps.h"

namespace Engine {
class Value;
}

namespace Pebblefen::Accounts {

enum class UserPromptPlatform { All = 0, Android = 1, iOS = 2 };

struct UserPromptData {
    Framework::Core::UserPromptType promptType = Framework::Core::UserPromptType::Rating;
    UserPromptPlatform platform = UserPromptPlatform::All;
    int initialThreshold = 0;
    int repeatThreshold = 0;
    int maxRepeatCount = 0;
    std::string icon;  // sprite address
    int MinSessionSecondsBeforePrompt = 0;
    std::string titleTextKey;
    std::string bodyTextKey;
};

class IUserPromptSettings {
public:
    virtual ~IUserPromptSettings() = default;
    // Logs an error for each type listed more than once.
    virtual void OnValidate() const = 0;
    virtual const std::vector<UserPromptData>& Prompts() const = 0;
};

class UserPromptSettings final : public IUserPromptSettings {
public:
    using Interfaces = Di::Interfaces<IUserPromptSettings>;

    explicit UserPromptSettings(std::vector<UserPromptData> prompts = {});

    // A field of the wrong kind, an unknown type or platform, or a negative count throws
    // Engine::DataError with the file, line and field.
    static std::shared_ptr<UserPromptSettings> Read(const Engine::Value& doc);

    void OnValidate() const override;
    const std::vector<UserPromptData>& Prompts() const override { return prompts_; }

private:
    std::vector<UserPromptData> prompts_;
};

}  // namespace Pebblefen::Accounts
