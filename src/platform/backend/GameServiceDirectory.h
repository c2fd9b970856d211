#pragma once
// The platform side of the Play Games stand-in: it issues a one-time server auth code for a
// signed-in player, and the backend redeems that code for the player's identity when it signs
// in or links with the credential made from it. Codes live in memory only, like the short-lived
// codes of a real platform; a redeemed code can't be used again.
#include <map>
#include <optional>
#include <string>

namespace Backend {

struct GameServicePlayer {
    std::string playerId;
    std::string displayName;
    std::string email;
};

class GameServiceDirectory {
public:
    std::string IssueServerAuthCode(const GameServicePlayer& player);
    // The player the code was issued for; none for an unknown or already redeemed code.
    std::optional<GameServicePlayer> Redeem(const std::string& serverAuthCode);

private:
    std::map<std::string, GameServicePlayer> codes_;  // by SHA-256 of the code
};

}  // namespace Backend
