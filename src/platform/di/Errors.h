#pragma once
// Errors of the container and the signal bus. Both are programming or content errors found
// at start-up; their messages name both sides:
//   "OrderService needs IRewardGranter: not bound in GameStart"
//   "cycle: A -> B -> A (in GameStart)"
//   "GameStart cannot start:\n  MemoryMonitor needs IAtlasCache: not bound in GameStart"
//   "Signal TileUpdateSignal is not declared in GameStart (subscribed by TaskList)"
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Di {

class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // A container that refused to start: `what` names it and lists every problem, one a line.
    ResolveError(const std::string& what, std::vector<std::string> problems)
        : std::runtime_error(what), problems_(std::make_shared<const std::vector<std::string>>(std::move(problems))) {}
    // The problems of a refused start, each as Container::Validate words it; empty otherwise.
    const std::vector<std::string>& Problems() const {
        static const std::vector<std::string> none;
        return problems_ ? *problems_ : none;
    }

private:
    std::shared_ptr<const std::vector<std::string>> problems_;  // shared: copying an exception can't throw
};

class SignalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Di
