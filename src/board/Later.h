#pragma once
// A service of the game scene found the first time it is needed rather than when its user is
// made. The board's commands reach the board and the board screen's widgets this way: the board
// makes its pooled tiles when it is made, and the tiles need those commands. What it finds it
// holds weakly (the tiles hold the commands: a strong hold would keep the board, its tiles and
// the commands alive together for ever).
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

    // Null while nothing is found (or what was found is gone); looked for again on the next call.
    T* Get() {
        auto found = found_.lock();
        if (!found && find_) {
            found = find_();
            found_ = found;
        }
        return found.get();
    }

private:
    std::function<std::shared_ptr<T>()> find_;
    std::weak_ptr<T> found_;
};

}  // namespace Pebblefen::Board
