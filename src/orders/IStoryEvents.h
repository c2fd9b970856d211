#pragma once
// How many story events the island story has (the story data implements it): orders pay coins
// only while fewer tasks are completed than that.
namespace Pebblefen::Orders {

class IStoryEvents {
public:
    virtual ~IStoryEvents() = default;
    virtual int StoryEventCount() const = 0;
};

}  // namespace Pebblefen::Orders
