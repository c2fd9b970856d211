#pragma once
// What the move prompt reads of the avatar: when it last moved (fixed-step seconds) and whether
// the player walks it with the on-screen stick (the prompt's arrow shows only then). The fox
// serves it (through tutorial/world).
namespace Pebblefen::Tutorial {

class IMovePromptAvatar {
public:
    virtual ~IMovePromptAvatar() = default;
    virtual double LastMoveTime() const = 0;
    virtual bool UsesStick() const = 0;
};

}  // namespace Pebblefen::Tutorial
