/*
 * Keeps installer factories by name: static registrations add them, and Create runs the matching
 * one.
 */
#include "platform/di/InstallerRegistry.h"

#include "platform/base/Log.h"

namespace Di {

InstallerRegistry& InstallerRegistry::Global() {
    // Built on the first call, so registrations work whatever order files initialize in.
    static InstallerRegistry registry;
    return registry;
}

bool InstallerRegistry::Add(const std::string& name, Factory factory) {
    if (!factories_.emplace(name, std::move(factory)).second) {
        Engine::Log::Error("Installer '" + name + "' is registered twice; the first registration stays");
        return false;
    }
    return true;
}

std::unique_ptr<Installer> InstallerRegistry::Create(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> InstallerRegistry::Names() const {
    std::vector<std::string> out;
    // The map is ordered, so names come out sorted, not in registration order.
    for (auto& [name, f] : factories_) out.push_back(name);
    return out;
}

}  // namespace Di
