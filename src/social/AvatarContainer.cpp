/*
 * Stores the bound player fields and sends each accepted change through one redraw step. That step
 * picks an id, logs it and asks the portrait, if one is set, to load the avatar.
 */
#include "social/AvatarContainer.h"

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/AvatarPortrait.h"

namespace Pebblefen::Social {

PF_COMPONENT(AvatarContainer, "AvatarContainer",
             .Field("Prefab", &AvatarContainer::Prefab).Field("PrefabParent", &AvatarContainer::PrefabParent));

void AvatarContainer::Initialize() {
    LoadAsset();
    Framework::Ui::DeclarativeView::Initialize();
}

// The game is never the editing preview: no portrait is made or kept here.
void AvatarContainer::LoadAsset() {}

void AvatarContainer::SetAvatar(std::optional<Data::AvatarState> avatar) {
    avatar_ = std::move(avatar);
    AvatarUpdated();
}

void AvatarContainer::SetPlayerId(std::string playerId) {
    // An equal id returns early, so binding the same value again causes no reload. SetAvatar makes
    // no such comparison and redraws on every call.
    if (playerId == playerId_) return;
    playerId_ = std::move(playerId);
    AvatarUpdated();
}

void AvatarContainer::SetUsername(std::string username) {
    if (username == username_) return;
    username_ = std::move(username);
    AvatarUpdated();
}

void AvatarContainer::AvatarUpdated() {
    // The player id wins: with both set, a new username still redraws, but under the player id.
    const std::string id = !playerId_.empty() ? playerId_ : username_;
    Engine::Log::Info("AvatarContainer loading with ID: " + id);
    if (id.empty()) return;
    if (portrait_) portrait_->LoadAvatar(id, avatar_);
}

}  // namespace Pebblefen::Social
