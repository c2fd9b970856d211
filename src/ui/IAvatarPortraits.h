#pragma once
// Puts a player's layered avatar portrait on a view: the level view, friends' order cards and
// the cosmetic screens hold a slot for it and ask for one on opening. The social layer makes it.
namespace Engine {
class GameObject;
}

namespace Pebblefen::Ui {

class AvatarPortrait;

class IAvatarPortraits {
public:
    virtual ~IAvatarPortraits() = default;
    // A portrait filling `slot` (the one already there, else a new one); with `showOwnAvatar`
    // it draws the player's own avatar and follows its changes. Null when none can be made.
    virtual AvatarPortrait* Attach(Engine::GameObject& slot, bool showOwnAvatar) = 0;
};

}  // namespace Pebblefen::Ui
