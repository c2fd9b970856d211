#pragma once
// A service of the game scene found the first time it is needed rather than when its user is
// made. The board's commands reach the board and the board screen's widgets this way: the board
// makes its pooled tiles when it is made, and the tiles need those commands.
//
//   c.Bind<Later<MergeGrid>>().FromMethod(&Later<MergeGrid>::In);
//   if (auto* board = board_->Get()) ...
#include <functional>
#include <memory>

#include "platform/di/Container.h"
#include "platform/di/Errors.h"

namespace Pebblefen::Board {

template <class T>
class Later {
public:
    explicit Later(std::function<std::shared_ptr<T>()> find) : find_(std::move(find)) {}
    // Found through the container that binds this (none when nothing binds T or it cannot be
    // made, as a scene component missing from the scene).
    static std::shared_ptr<Later> In(Di::Container& owner) {
        return std::make_shared<Later>([&owner]() -> std::shared_ptr<T> {
            try {
                return owner.TryResolve<T>();
            } catch (const Di::ResolveError&) {
                return nullptr;
            }
        });
    }
    // An instance the caller already has (tests).
    static std::shared_ptr<Later> Of(std::shared_ptr<T> instance) {
        return std::make_shared<Later>([instance] { return instance; });
    }

    // Null while nothing is found; looked for again on the next call.
    T* Get() {
        if (!found_ && find_) found_ = find_();
        return found_.get();
    }

private:
    std::function<std::shared_ptr<T>()> find_;
    std::shared_ptr<T> found_;
};

}  // namespace Pebblefen::Board
