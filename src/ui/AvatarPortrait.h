#pragma once
// A player's layered avatar portrait on a view (the level view, friends' order cards, the cosmetic
// screens): views below the social layer find it on their template and hand it the player to
// show; the social layer draws it.
#include <optional>
#include <string>

#include "data/records/AvatarState.h"
#include "platform/base/Value.h"
#include "platform/engine/Component.h"

namespace Pebblefen::Ui {

// An avatar record kept as a plain map (an order's friend, a preset): its part and colour maps;
// none when it holds no map of parts.
std::optional<Data::AvatarState> AvatarFromRecord(const Engine::Value& record);

class AvatarPortrait : public Engine::Component {
public:
    // Draws the saved avatar, or, when it has no part selections, the preset the player id picks.
    virtual void LoadAvatar(const std::string& playerId, const std::optional<Data::AvatarState>& avatar) = 0;
    // Tries a part on a category with every rule that ties categories together (an empty part
    // keeps the worn one), in a colour (empty: as it is); nothing is saved.
    virtual void TryOn(const std::string& category, const std::string& part, const std::string& color) = 0;
    // The avatar as shown, for saving what was tried on.
    virtual Data::AvatarState ShownAvatar() const = 0;
};

}  // namespace Pebblefen::Ui
