#pragma once
// The goal card over an open shrine board, as the shrine's completion flies to it: the shown
// task's requirements whose views are showing, in order, each with where its view stands in the
// board's world. The goal card over the board serves it; while it shows none (hidden, or no card)
// the completion takes the task's own requirements and flies them over the board's top edge.
#include <vector>

#include "data/TaskRequirement.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Board {

class IShrineGoal {
public:
    struct Slot {
        Data::TaskRequirement Requirement;
        Engine::Vec2 WorldPosition;
    };
    virtual ~IShrineGoal() = default;
    virtual std::vector<Slot> ShownRequirements() const = 0;
};

}  // namespace Pebblefen::Board
