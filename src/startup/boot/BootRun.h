#pragma once
// What one run of the boot chain carries from step to step. A new run begins at every start of
// the boot scene.
#include <optional>
#include <string>

#include "platform/backend/User.h"

namespace Pebblefen::Startup {

class IBootScreen;

struct BootRun {
    IBootScreen& screen;
    // The scene the chain ends in (the preload scene).
    std::string nextScene;
    // The account restored from an earlier launch, if there was one (its id; empty for none).
    std::string restoredUserId;
    // The signed-in account, from sign-in on.
    std::optional<Backend::User> user;
    // This boot laid a newer catalog from the content host over the shipped one.
    bool catalogUpdated = false;

    // The signed-in account's id; empty before sign-in.
    std::string UserId() const { return user ? user->UserId : std::string(); }
};

}  // namespace Pebblefen::Startup
