#pragma once
// Raised when a service finds that its container cannot go on: a record that no local copy can
// give back leaves its save manager without data, and the game restarts into the boot scene.
// One per container, bound in it. While it is raised the container skips the initialise and
// tick steps of its services (nothing may reach a manager's missing record); disposal still
// runs when the scene unloads, and the reload builds a new container with a fresh one.
#include <string>
#include <utility>

namespace Pebblefen::Framework::Data {

class RestartRequest {
public:
    // Keeps the first reason.
    void Request(std::string reason) {
        if (!requested_) reason_ = std::move(reason);
        requested_ = true;
    }
    bool RestartRequested() const { return requested_; }
    const std::string& Reason() const { return reason_; }

private:
    bool requested_ = false;
    std::string reason_;
};

}  // namespace Pebblefen::Framework::Data
