#pragma once
// The platform's back key: a phone's back button, Escape on the desktop. The window presses it
// (automation and tests may too); each listener hears each press, in the order they listened.
// A listener that throws is logged and the others still hear the press.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

class BackKey {
public:
    void Press();
    // The id removes the listener again.
    std::uint64_t Listen(std::function<void()> listener);
    void Remove(std::uint64_t id);

private:
    std::vector<std::pair<std::uint64_t, std::function<void()>>> listeners_;
    std::uint64_t nextId_ = 1;
};

}  // namespace Engine
