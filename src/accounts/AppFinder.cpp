/*
 * Looks for a package name with an exact, case-sensitive scan of the device's list, which is asked
 * for on each call.
 */
#include "accounts/AppFinder.h"

#include <utility>

#include "platform/engine/InstalledApps.h"

namespace Pebblefen::Accounts {

AppFinder::AppFinder(std::shared_ptr<Engine::InstalledApps> apps) : apps_(std::move(apps)) {}

bool AppFinder::IsAppInstalled(const std::string& packageName) const {
    for (const auto& package : apps_->Packages())
        if (package == packageName) return true;
    return false;
}

}  // namespace Pebblefen::Accounts
