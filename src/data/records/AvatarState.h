#pragma once
// The layered avatar portrait: a part and a colour per cosmetic category, and a background.
// It has no save manager of its own; profiles, friends, orders and duel opponents carry it.
#include <map>
#include <optional>
#include <string>

namespace Pebblefen::Data {

class AvatarState {
public:
    std::map<std::string, std::string> AvatarPartSelections;   // category id -> part id
    std::map<std::string, std::string> AvatarColorSelections;  // category id -> colour id
    std::optional<std::string> AvatarBackground;

    // The two selection maps for the player's backend document, keyed "AvatarPartSelections"
    // and "AvatarColorSelections"; the background is not sent.
    std::map<std::string, std::map<std::string, std::string>> ToDocumentMap() const;

    bool operator==(const AvatarState&) const = default;
};

}  // namespace Pebblefen::Data
