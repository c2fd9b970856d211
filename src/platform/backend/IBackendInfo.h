#pragma once
// What the game may know about the backend it talks to, beyond the services it calls: the
// project's id (shown beside the player id on the boot screen; the development backend has
// its own).
#include <string>

namespace Backend {

class IBackendInfo {
public:
    virtual ~IBackendInfo() = default;
    virtual const std::string& ProjectId() const = 0;
};

}  // namespace Backend
