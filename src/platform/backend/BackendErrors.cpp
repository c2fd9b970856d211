/*
 * Finds the cause of an error: a stored Inner wins, then one nested by std::throw_with_nested,
 * otherwise null.
 */
#include "platform/backend/BackendErrors.h"

namespace Backend {

std::exception_ptr InnerOf(const std::exception& error) {
    if (const auto* backend = dynamic_cast<const BackendException*>(&error); backend && backend->Inner())
        return backend->Inner();
    if (const auto* nested = dynamic_cast<const std::nested_exception*>(&error)) return nested->nested_ptr();
    return nullptr;
}

}  // namespace Backend
