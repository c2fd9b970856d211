#pragma once
// The triggers that combine others or answer without reading the game: Any and All of two
// entries (longer lists nest to the left, so arguments are asked left to right and those after
// the deciding one are not asked at all), Not, a predicate asked on every evaluation, and a timer
// that becomes true once its duration has passed since the trigger was made.
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "tutorial/engine/Trigger.h"

namespace Engine {
class Runtime;
}

namespace Pebblefen::Tutorial {

class AnyTrigger final : public Trigger {
public:
    explicit AnyTrigger(std::vector<std::shared_ptr<Trigger>> triggers) : triggers_(std::move(triggers)) {}
    bool IsTriggered() override;

private:
    std::vector<std::shared_ptr<Trigger>> triggers_;
};

class AllTrigger final : public Trigger {
public:
    explicit AllTrigger(std::vector<std::shared_ptr<Trigger>> triggers) : triggers_(std::move(triggers)) {}
    bool IsTriggered() override;

private:
    std::vector<std::shared_ptr<Trigger>> triggers_;
};

class NotTrigger final : public Trigger {
public:
    explicit NotTrigger(std::shared_ptr<Trigger> trigger) : trigger_(std::move(trigger)) {}
    bool IsTriggered() override { return !trigger_->IsTriggered(); }

private:
    std::shared_ptr<Trigger> trigger_;
};

class PredicateTrigger final : public Trigger {
public:
    explicit PredicateTrigger(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool IsTriggered() override { return predicate_ && predicate_(); }

private:
    std::function<bool()> predicate_;
};

// Counts from its making (the runner's start, when the definitions build), not from its step's.
class TimerTrigger final : public Trigger {
public:
    explicit TimerTrigger(std::shared_ptr<Engine::Runtime> runtime);
    // Sets the duration; the same trigger, for the definition's chain.
    TimerTrigger& Seconds(float duration);
    bool IsTriggered() override;

private:
    std::shared_ptr<Engine::Runtime> runtime_;
    std::chrono::system_clock::time_point started_;
    std::chrono::duration<double> duration_{0};
};

}  // namespace Pebblefen::Tutorial
