#pragma once
// Families of plug-in classes, found by the container's scan (Container.BindPlugins<Base>()):
//
//   PF_PLUGIN(RewardGranter, CoinGranter);
//
// Only what is registered is scanned, so the registration line is the rule that picks a
// family's members (a definition that should not run is simply not registered).
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/base/TypeName.h"
#include "platform/di/Container.h"

namespace Di {

class PluginRegistry {
public:
    using Binder = void (*)(Container& container);
    struct Plugin {
        std::type_index type;
        std::string name;
        Binder bind;
    };

    static PluginRegistry& Global();

    template <class Base, class Derived>
    bool Register() {
        static_assert(std::is_base_of_v<Base, Derived> && !std::is_abstract_v<Derived>,
                      "a plug-in is a concrete class deriving from its family's base");
        Add(std::type_index(typeid(Base)), {std::type_index(typeid(Derived)), Engine::TypeName<Derived>(),
                                            [](Container& c) { c.Bind<Base>().template To<Derived>().AsSingle(); }});
        return true;
    }
    void Add(std::type_index base, Plugin plugin);
    // The members of a family in name order (registration order across files is not fixed).
    std::vector<Plugin> Family(std::type_index base) const;

private:
    std::unordered_map<std::type_index, std::vector<Plugin>> families_;
};

}  // namespace Di

#ifndef PF_DI_CONCAT
#define PF_DI_CONCAT_INNER(a, b) a##b
#define PF_DI_CONCAT(a, b) PF_DI_CONCAT_INNER(a, b)
#endif
#define PF_PLUGIN(Base, Derived)                                                     \
    [[maybe_unused]] static const bool PF_DI_CONCAT(pfPluginRegistered_, __LINE__) = \
        ::Di::PluginRegistry::Global().Register<Base, Derived>()
