#pragma once
// The account services over a local backend in a scratch folder (see BackendTestSupport.h).
#include <memory>

#include "platform/backend/BackendTestSupport.h"

namespace AccountsTest {

// The fixture owns the object; services get a shared_ptr that does not delete it.
template <class T>
std::shared_ptr<T> Lend(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

}  // namespace AccountsTest
