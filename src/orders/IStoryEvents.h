#pragma once
// Whether the island story is done (every story task completed, a repeatable one at least once;
// the story data and the task record answer it): orders pay coins only while it is not.
namespace Pebblefen::Orders {

class IStoryEvents {
public:
    virtual ~IStoryEvents() = default;
    virtual bool IsStoryDone() const = 0;
};

}  // namespace Pebblefen::Orders
