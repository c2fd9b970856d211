#pragma once
// What the account commands read of the remote settings.
namespace Pebblefen::Accounts {

class IAccountSettings {
public:
    virtual ~IAccountSettings() = default;
    // "IsEmailLinkEnabled": sign-in links by e-mail are sent and accepted.
    virtual bool IsEmailLinkEnabled() = 0;
};

}  // namespace Pebblefen::Accounts
