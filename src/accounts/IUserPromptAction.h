#pragma once
// A prompt the user-prompt scheduler offers, once a second, the chance to show.
namespace Pebblefen::Accounts {

class IUserPromptAction {
public:
    virtual ~IUserPromptAction() = default;
    virtual void ShowPromptIfNeeded() = 0;
    virtual void Initialize() = 0;
};

}  // namespace Pebblefen::Accounts
