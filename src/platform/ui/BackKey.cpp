#include "platform/ui/BackKey.h"

#include "platform/base/Guarded.h"

namespace Engine {

void BackKey::Press() {
    // A copy: a listener may listen or leave while the press goes round.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) Guarded("back key listener", listener);
}

std::uint64_t BackKey::Listen(std::function<void()> listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void BackKey::Remove(std::uint64_t id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace Engine
