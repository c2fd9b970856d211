/*
 * Codes are kept only as SHA-256 hashes, so issuing and redeeming must hash alike; Redeem moves
 * the player out and erases the entry, so a second try with the same code finds nothing.
 */
#include "platform/backend/PlayGamesDirectory.h"

#include "platform/backend/Secrets.h"

namespace Backend {

std::string PlayGamesDirectory::IssueServerAuthCode(const PlayGamesPlayer& player) {
    std::string code = "pgs-" + Secrets::RandomToken(24);
    codes_[Secrets::Sha256Hex(code)] = player;
    return code;
}

std::optional<PlayGamesPlayer> PlayGamesDirectory::Redeem(const std::string& serverAuthCode) {
    auto it = codes_.find(Secrets::Sha256Hex(serverAuthCode));
    if (it == codes_.end()) return std::nullopt;
    PlayGamesPlayer player = std::move(it->second);
    codes_.erase(it);
    return player;
}

}  // namespace Backend
