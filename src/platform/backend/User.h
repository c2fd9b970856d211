#pragma once
// What the client knows about the signed-in account. An anonymous account has no providers;
// each linked sign-in (a platform account, an e-mail address) adds one entry to ProviderData.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Backend {

struct UserInfo {
    std::string ProviderId;  // "playgames.google.com", "password"
    std::string Uid;         // the id of the account at that provider
    std::string Email;
    std::string DisplayName;

    friend bool operator==(const UserInfo&, const UserInfo&) = default;
};

struct User {
    std::string UserId;
    std::string DisplayName;
    std::string Email;
    bool IsAnonymous = true;
    std::vector<UserInfo> ProviderData;

    bool HasProvider(std::string_view providerId) const {
        return std::any_of(ProviderData.begin(), ProviderData.end(),
                           [&](const UserInfo& info) { return info.ProviderId == providerId; });
    }
    friend bool operator==(const User&, const User&) = default;
};

}  // namespace Backend
