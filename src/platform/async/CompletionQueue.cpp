/*
 * A mutex guards the list, and queued functions are run and destroyed outside it, so they may push
 * again without deadlock.
 */
#include "platform/async/CompletionQueue.h"

#include <utility>

namespace Async {

bool CompletionQueue::Push(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        if (!closed_) {
            items_.push_back(std::move(fn));
            return true;
        }
    }
    return false;  // fn is destroyed here, outside the lock
}

std::vector<std::function<void()>> CompletionQueue::TakeAll() {
    std::lock_guard lock(mutex_);
    return std::exchange(items_, {});
}

void CompletionQueue::Close() {
    // Declared before the lock's scope so that the functions die after the unlock.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(items_);
    }
}

}  // namespace Async
