/*
 * Keeps plug-ins grouped by base type, ignoring a repeated type and handing out copies, so a
 * caller's list is unaffected by later additions.
 */
#include "platform/di/PluginRegistry.h"

#include <algorithm>

namespace Di {

PluginRegistry& PluginRegistry::Global() {
    // Created on the first call, so static registrations in other files can run in any order.
    static PluginRegistry registry;
    return registry;
}

void PluginRegistry::Add(std::type_index base, Plugin plugin) {
    auto& family = families_[base];
    for (auto& p : family)
        if (p.type == plugin.type) return;
    family.push_back(std::move(plugin));
    std::stable_sort(family.begin(), family.end(), [](const Plugin& a, const Plugin& b) { return a.name < b.name; });
}

std::vector<PluginRegistry::Plugin> PluginRegistry::Family(std::type_index base) const {
    auto it = families_.find(base);
    return it == families_.end() ? std::vector<Plugin>{} : it->second;
}

}  // namespace Di
