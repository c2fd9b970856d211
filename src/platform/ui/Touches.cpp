/*
 * Keeps one entry for each pressed pointer and turns short, nearly still releases into tap
 * callbacks. Begin records the press and its latest position before routing; End removes it
 * afterwards and decides whether it was a tap.
 */
#include "platform/ui/Touches.h"

#include <algorithm>

#include "platform/base/Guarded.h"

namespace Engine {

void Touches::Begin(const PointerInput& input, double now) {
    switch (input.phase) {
        // A second Down for an id still held replaces its press, so its start, time and order
        // begin again.
        case PointerPhase::Down: down_[input.pointerId] = {input.position, input.position, now, nextOrder_++}; break;
        case PointerPhase::Move:
            if (auto it = down_.find(input.pointerId); it != down_.end()) it->second.now = input.position;
            break;
        default: break;
    }
}

void Touches::End(const PointerInput& input, double now) {
    if (input.phase != PointerPhase::Up) return;
    auto it = down_.find(input.pointerId);
    if (it == down_.end()) return;
    // Copied because the erase invalidates the iterator. The press is gone before listeners run,
    // so a listener asking how many pointers are down does not count this one.
    const Press press = it->second;
    down_.erase(it);
    if (now - press.at > kTapSeconds || (input.position - press.start).Length() > kTapPixels) return;
    auto listeners = listeners_;  // a listener may add or remove listeners
    for (auto& entry : listeners) {
        auto& listener = entry.second;
        Guarded("tap listener", [&] { listener(input.position); });
    }
}

std::optional<Vec2> Touches::FirstPosition() const {
    const Press* first = nullptr;
    for (const auto& [id, press] : down_)
        if (!first || press.order < first->order) first = &press;
    if (!first) return std::nullopt;
    return first->now;
}

std::uint64_t Touches::OnTap(TapListener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void Touches::RemoveTapListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace Engine
