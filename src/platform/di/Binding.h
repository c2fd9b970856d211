#pragma once
// One binding statement of a container, type-erased: the contracts it serves, the class that
// serves them, its scope and where its instance comes from. Instances travel as
// std::shared_ptr<void> pointing at the serving class; each contract carries the cast from it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Di {

class Container;

enum class Scope : std::uint8_t { Single, Transient };

// From a pointer to the serving class to a pointer to the contract (both as void).
using Caster = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);

struct Contract {
    std::type_index type;
    Caster cast = nullptr;  // null when the serving class does not derive from the contract
    // typeid of a pointer to the contract, which Need matches: a class may name a dependency
    // that is only declared where it is bound.
    std::type_index pointer = std::type_index(typeid(void*));
};

// Where a single instance lives. Constructed singles of one class share a slot per container,
// so Bind<IFoo>().To<Foo>() and Bind<Foo>() in one container serve one Foo.
struct SingleSlot {
    std::shared_ptr<void> instance;
};

// One dependency a binding's instance asks its container for, as its class lists it (its Deps,
// and the parameters of its Construct): what Container::Validate looks up.
struct Need {
    enum class Kind : std::uint8_t { Required, Optional, All, Value };
    std::type_index pointer;  // typeid(T*) for a dependency T (Contract::pointer)
    Kind kind = Kind::Required;
    std::string id;  // the binding's id (WithId), or the value's parameter name (Named)
};

struct Binding {
    std::vector<Contract> contracts;
    std::type_index concrete = std::type_index(typeid(void));
    std::string id;  // only requests naming this id are served
    Scope scope = Scope::Single;
    bool eager = false;
    bool removed = false;        // an "all scene components" statement that found none
    bool sharesByClass = false;  // constructed by the container (the default source)
    std::function<std::shared_ptr<void>(Container&)> create;
    std::shared_ptr<SingleSlot> slot;
    // What `create` will ask for, where the class says (empty for methods and instances), and
    // why it can never give an instance, when it cannot.
    std::vector<Need> needs;
    std::string problem;

    // A value for one class's named constructor parameter (value V -> C); such a binding
    // serves no contract.
    bool isValue = false;
    std::string valueName;
    std::type_index valueTarget = std::type_index(typeid(void));

    const Contract* FindPointer(std::type_index pointer) const {
        for (auto& c : contracts)
            if (c.pointer == pointer) return &c;
        return nullptr;
    }
    bool Serves(std::type_index type) const {
        for (auto& c : contracts)
            if (c.type == type) return true;
        return false;
    }
    const Contract* FindContract(std::type_index type) const {
        for (auto& c : contracts)
            if (c.type == type) return &c;
        return nullptr;
    }
};

}  // namespace Di
