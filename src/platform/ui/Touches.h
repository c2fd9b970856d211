#pragma once
// What the pointers are doing, for features that look at the screen as a whole rather than at
// the object under a pointer: how many are down, where the first one is, and taps. The UI
// system feeds it every pointer input it routes; a press counts from the moment it is routed
// until its release has been routed, so a handler of the release still sees its own pointer.
//
// A tap is a release no more than kTapSeconds (real time) after its press and no more than
// kTapPixels from where it went down. Listeners hear it after the release was routed.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/InputQueue.h"

namespace Engine {

class Touches {
public:
    static constexpr double kTapSeconds = 0.3;
    static constexpr float kTapPixels = 20;
    using TapListener = std::function<void(Vec2 screen)>;

    // Before the input is routed / after it was, at real time `now` (seconds).
    void Begin(const PointerInput& input, double now);
    void End(const PointerInput& input, double now);
    // Every press ends (focus lost, the app paused); no tap comes of it.
    void CancelAll() { down_.clear(); }

    int PointersDown() const { return static_cast<int>(down_.size()); }
    // The position of the pointer that went down first among those still down.
    std::optional<Vec2> FirstPosition() const;

    std::uint64_t OnTap(TapListener listener);
    void RemoveTapListener(std::uint64_t id);

private:
    struct Press {
        Vec2 start, now;
        double at = 0;
        std::uint64_t order = 0;
    };
    std::map<int, Press> down_;
    std::uint64_t nextOrder_ = 0;
    std::vector<std::pair<std::uint64_t, TapListener>> listeners_;
    std::uint64_t nextId_ = 1;
};

}  // namespace Engine
