#pragma once
// Injection by run-time type. The container injects a scene's components (and every component
// of a template copy) through their Construct method, which it can only call for types
// registered here. A component type registers with both the engine's component table and this
// one in a single line:
//
//   PF_INJECTABLE_COMPONENT(TopBarView, "TopBarView", .Field("title", &TopBarView::title));
//
// A class that is not a component but is handed to the container through a base pointer
// (QueueForInject) registers with PF_INJECTABLE(Type) so that its own Construct is found.
// Classes the container constructs need no registration: their Construct is found at compile time.
#include <typeindex>
#include <unordered_map>

#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"

namespace Di {

class InjectorRegistry {
public:
    // `object` points at the most-derived object of the registered type.
    using Injector = void (*)(void* object, Container& container);

    static InjectorRegistry& Global();

    template <class T>
    bool Register() {
        static_assert(detail::HasConstruct<T>, "an injectable class has a Construct method");
        Add(std::type_index(typeid(T)), [](void* object, Container& c) { c.InjectStatic(*static_cast<T*>(object)); });
        return true;
    }
    void Add(std::type_index type, Injector injector) { injectors_[type] = injector; }
    Injector Find(std::type_index type) const {
        auto it = injectors_.find(type);
        return it == injectors_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::type_index, Injector> injectors_;
};

}  // namespace Di

#define PF_INJECTABLE(Type)                                                           \
    [[maybe_unused]] static const bool PF_CONCAT(pfInjectableRegistered_, __LINE__) = \
        ::Di::InjectorRegistry::Global().Register<Type>()

#define PF_INJECTABLE_COMPONENT(Type, Name, ...) \
    PF_COMPONENT(Type, Name, __VA_ARGS__);       \
    PF_INJECTABLE(Type)
