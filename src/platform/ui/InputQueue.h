#pragma once
// Pointer input waiting for the next input phase. The window pushes mouse and touch events;
// automation pushes synthetic ones, which are then routed by the same hit testing.
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

enum class PointerPhase { Down, Move, Up, Scroll };

struct PointerInput {
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;  // screen pixels
    int pointerId = 0;
    Vec2 scrollDelta;
};

class InputQueue {
public:
    void Push(const PointerInput& input) { pending_.push_back(input); }
    void Down(Vec2 p, int pointerId = 0) { Push({PointerPhase::Down, p, pointerId, {}}); }
    void Move(Vec2 p, int pointerId = 0) { Push({PointerPhase::Move, p, pointerId, {}}); }
    void Up(Vec2 p, int pointerId = 0) { Push({PointerPhase::Up, p, pointerId, {}}); }
    void Scroll(Vec2 p, Vec2 delta) { Push({PointerPhase::Scroll, p, 0, delta}); }
    // A tap: down and up at one point.
    void Click(Vec2 p, int pointerId = 0) {
        Down(p, pointerId);
        Up(p, pointerId);
    }

    std::vector<PointerInput> Drain() {
        std::vector<PointerInput> out;
        out.swap(pending_);
        return out;
    }
    bool Empty() const { return pending_.empty(); }

private:
    std::vector<PointerInput> pending_;
};

}  // namespace Engine
