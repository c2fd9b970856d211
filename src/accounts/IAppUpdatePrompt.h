#pragma once
// The prompt that asks the player to update the app: it compares the app's version with the
// versions the remote settings name, insists with a single button while the app is older than
// the required one, and suggests an update at most every three hours while it is older than the
// suggested one. The game scene's start-up hands it the game data's update icon, then runs the
// first check, so the first question already shows the icon.
#include <string>

namespace Pebblefen::Accounts {

class IAppUpdatePrompt {
public:
    virtual ~IAppUpdatePrompt() = default;
    // The icon its questions show.
    virtual void SetAppUpdateIcon(const std::string& sprite) = 0;
    // Compares the versions now and asks when it should.
    virtual void CheckForUpdate() = 0;
};

}  // namespace Pebblefen::Accounts
