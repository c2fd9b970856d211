#pragma once
// Where the user prompts stand (rating, notification permission, the social follow prompts):
// whether the system prompt was shown, how often the player was asked, after how many chances
// the next ask comes, and the session of the last ask. Every map is empty for a new player.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Guid.h"

namespace Pebblefen::Framework::Core {

enum class UserPromptType { Rating = 0, Notification = 1, Instagram = 2, Facebook = 3, Twitter = 4 };

// "Rating", "Notification", ...; the number for any other value.
std::string ToString(UserPromptType type);
// The name or the decimal number of a prompt type; none for anything else.
std::optional<UserPromptType> ParseUserPromptType(std::string_view text);

struct UserPromptStatus {
    std::map<UserPromptType, bool> ShownSystemPrompt;
    std::map<UserPromptType, int> AskCount;
    std::map<UserPromptType, int> AskThreshold;
    std::map<UserPromptType, Framework::Core::Guid> AskSession;

    bool IsEmpty() const {
        return ShownSystemPrompt.empty() && AskCount.empty() && AskThreshold.empty() && AskSession.empty();
    }

    friend bool operator==(const UserPromptStatus&, const UserPromptStatus&) = default;
};

}  // namespace Pebblefen::Framework::Core
