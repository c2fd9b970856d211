#pragma once
// How framework code asks for an unlock splash; the game shows it.
#include <string>

namespace Pebblefen::Framework::Ui {

class IFancyUnlockProvider {
public:
    virtual ~IFancyUnlockProvider() = default;
    // `giftIcon`: the sprite's content address.
    virtual void Invoke(const std::string& title, const std::string& description, const std::string& giftIcon,
                        int priority, bool autoDismiss) = 0;
};

}  // namespace Pebblefen::Framework::Ui
