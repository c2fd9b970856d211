/*
 * Issues codes that stand for a player and redeems them once; codes_ is keyed by the code's
 * digest, so both methods must hash alike.
 */
#include "platform/backend/GameServiceDirectory.h"

#include "platform/backend/Secrets.h"

namespace Backend {

std::string GameServiceDirectory::IssueServerAuthCode(const GameServicePlayer& player) {
    std::string code = "pgs-" + Secrets::RandomToken(24);
    codes_[Secrets::Sha256Hex(code)] = player;
    return code;
}

std::optional<GameServicePlayer> GameServiceDirectory::Redeem(const std::string& serverAuthCode) {
    auto it = codes_.find(Secrets::Sha256Hex(serverAuthCode));
    if (it == codes_.end()) return std::nullopt;
    GameServicePlayer player = std::move(it->second);
    // Erasing makes a second Redeem of the code return nullopt.
    codes_.erase(it);
    return player;
}

}  // namespace Backend
