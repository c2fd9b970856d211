#pragma once
// Whether an app is installed on the device, by its package name (the device's list of
// installed apps, Engine::InstalledApps).
#include <memory>
#include <string>

#include "platform/di/Deps.h"

namespace Engine {
class InstalledApps;
}

namespace Pebblefen::Accounts {

class AppFinder {
public:
    using Deps = Di::Deps<Engine::InstalledApps>;
    explicit AppFinder(std::shared_ptr<Engine::InstalledApps> apps);

    bool IsAppInstalled(const std::string& packageName) const;

private:
    std::shared_ptr<Engine::InstalledApps> apps_;
};

}  // namespace Pebblefen::Accounts
