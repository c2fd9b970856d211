#pragma once
// The owner of an asynchronous chain. A chain started for a component or a service carries a
// weak reference to it; once the owner is gone the chain is dropped at its next resumption
// point instead of running code against a destroyed object.
#include <memory>

namespace Async {

class Lifetime {
public:
    // No owner: the chain lives until it ends or is cancelled.
    Lifetime() = default;
    template <class T>
    Lifetime(const std::shared_ptr<T>& owner) : owner_(owner), bound_(true) {}  // NOLINT: implicit on purpose
    template <class T>
    Lifetime(const std::weak_ptr<T>& owner) : owner_(owner), bound_(true) {}  // NOLINT: implicit on purpose

    // True once a bound owner has been destroyed. An unbound lifetime never expires.
    bool Expired() const { return bound_ && owner_.expired(); }
    bool IsBound() const { return bound_; }

private:
    std::weak_ptr<void> owner_;
    bool bound_ = false;
};

}  // namespace Async
