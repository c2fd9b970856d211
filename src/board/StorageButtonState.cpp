/*
 * Answers two questions about the storage button by asking the button itself on each call, with
 * nothing cached.
 */
#include "board/StorageButtonState.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "producers/storage/IMergeStorageButton.h"

namespace Pebblefen::Board {

StorageButtonState::StorageButtonState(std::shared_ptr<Producers::IMergeStorageButton> button)
    : button_(std::move(button)) {}

// A null button, or one that is no engine component, casts to null and counts as inactive.
bool StorageButtonState::IsActive() const {
    const auto* component = dynamic_cast<const Engine::Component*>(button_.get());
    const auto* owner = component ? component->Owner() : nullptr;
    return owner && owner->ActiveInHierarchy();
}

bool StorageButtonState::IsEnabled() const { return button_ && button_->IsEnabled(); }

}  // namespace Pebblefen::Board
