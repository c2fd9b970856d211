#include "platform/async/Task.h"

#include <utility>

namespace Async::Detail {
namespace {
// The hand-on slot of the innermost RunFlat on this thread's stack.
thread_local std::coroutine_handle<>* tlsNext = nullptr;
}  // namespace

void RunFlat(std::coroutine_handle<> h) {
    std::coroutine_handle<> next = h;
    struct Restore {
        std::coroutine_handle<>* outer;
        ~Restore() { tlsNext = outer; }
    } restore{std::exchange(tlsNext, &next)};
    while (next) std::exchange(next, {}).resume();
}

void TransferTo(std::coroutine_handle<> next) noexcept {
    if (tlsNext)
        *tlsNext = next;
    else
        RunFlat(next);  // resumed from outside any loop: start one
}

}  // namespace Async::Detail
