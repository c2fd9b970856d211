/*
 * Turns the dependencies a class declares into typed lookups on a container, and turns binding
 * statements into edits of the type-erased Binding records that the container owns. Each
 * dependency kind can both fetch itself and describe itself as a Need, so construction and
 * Container::Validate work from the same lists. A builder keeps raw pointers to its records and
 * rewrites them in place: a later source replaces an earlier one, while id and eagerness are
 * separate fields that survive the change. Most sources only store a function to run on request;
 * the asset, resource and scene-list sources do their lookup while the statement runs.
 */
#pragma once
// The binding statements that Container::Bind and its relatives return, the templates that
// build a class with its dependencies (see Deps.h for how a class lists them), and the bodies
// of Container's member templates. Included by Container.h, which describes the statements.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/TypeName.h"
#include "platform/di/Container.h"

namespace Di {

// ---- Dependency kinds ------------------------------------------------------------------------
namespace detail {

// Param is what the constructor or Construct receives, Get fetches it, and Needed describes the
// same request without making it. Each specialization must keep the last two in step, since
// Validate and the start order rely on Needed while building relies on Get.
template <class T>
struct Dep {  // a bare T in a Deps list: required
    using Param = std::shared_ptr<T>;
    static Param Get(Container& c) { return c.Resolve<T>(); }
    static Need Needed() { return {std::type_index(typeid(T*)), Need::Kind::Required, {}}; }
};
// Lets a Construct parameter spelled std::shared_ptr<T> and a bare T in a Deps list mean the same
// required dependency.
template <class T>
struct Dep<std::shared_ptr<T>> : Dep<T> {};
template <class T>
struct Dep<Optional<T>> {
    using Param = Optional<T>;
    static Param Get(Container& c) { return Param(c.TryResolve<T>()); }
    static Need Needed() { return {std::type_index(typeid(T*)), Need::Kind::Optional, {}}; }
};
// An id'd binding that may be missing: null when nothing binds T under that id.
template <class T, FixedString N>
struct Dep<Optional<WithId<T, N>>> {
    using Param = Optional<WithId<T, N>>;
    static Param Get(Container& c) {
        auto found = c.TryResolve<T>(N.View());
        // The wrapper is made only around a found instance. Wrapping a null pointer would give an
        // Optional that looks filled.
        return found ? Param(std::make_shared<WithId<T, N>>(std::move(found))) : Param();
    }
    static Need Needed() { return {std::type_index(typeid(T*)), Need::Kind::Optional, std::string(N.View())}; }
};
template <class T>
struct Dep<All<T>> {
    using Param = All<T>;
    static Param Get(Container& c) { return Param(c.ResolveAll<T>()); }
    static Need Needed() { return {std::type_index(typeid(T*)), Need::Kind::All, {}}; }
};
template <class V, FixedString N>
struct Dep<Named<V, N>> {
    using Param = Named<V, N>;
    static Param Get(Container& c) {
        // The cast from void is sound because ResolveValueRaw matches on the exact type V. It also
        // finds the target class on the build stack, so this works only while a class is being
        // built or injected.
        return Param{*std::static_pointer_cast<V>(c.ResolveValueRaw(std::type_index(typeid(V)), N.View()))};
    }
    // For a value, the id field carries the parameter name, which Lookup compares with valueName.
    static Need Needed() { return {std::type_index(typeid(V*)), Need::Kind::Value, std::string(N.View())}; }
};
template <class T, FixedString N>
struct Dep<WithId<T, N>> {
    using Param = WithId<T, N>;
    static Param Get(Container& c) { return Param(c.Resolve<T>(N.View())); }
    static Need Needed() { return {std::type_index(typeid(T*)), Need::Kind::Required, std::string(N.View())}; }
};

template <class T>
concept HasDeps = requires {
    typename T::Deps;
};
// Holds only when &T::Construct names one accessible method. An overloaded or private Construct
// makes it false, and the class is then treated as having nothing to inject.
template <class T>
concept HasConstruct = requires {
    &T::Construct;
};

// The Deps pointer is null and serves only to deduce Ds. Extra arguments follow the dependencies:
// Deps<A, Optional<B>> with an extra int calls C(std::shared_ptr<A>, Optional<B>, int).
template <class C, class... Ds, class... Extra>
std::shared_ptr<C> MakeWithDeps(Container& c, Deps<Ds...>*, Extra&&... extra) {
    // Braces: dependencies resolve left to right.
    std::tuple<typename Dep<Ds>::Param...> args{Dep<Ds>::Get(c)...};
    return std::apply([&](auto&... a) { return std::make_shared<C>(std::move(a)..., std::forward<Extra>(extra)...); },
                      args);
}

// Obj and Cls are deduced apart because a Construct inherited from a base has the base as its
// class, even when the pointer is taken through the derived one.
template <class Obj, class Cls, class R, class... Ps>
void CallConstruct(Container& c, Obj& object, R (Cls::*method)(Ps...)) {
    // Decay strips const and references, so a const std::shared_ptr<T>& parameter finds the same
    // Dep as one taken by value. The braces again fix the order of resolution.
    std::tuple<typename Dep<std::decay_t<Ps>>::Param...> args{Dep<std::decay_t<Ps>>::Get(c)...};
    // The arguments live in the local tuple until the call returns, so a Construct that takes
    // const references has to copy whatever it keeps.
    std::apply([&](auto&... a) { (object.*method)(std::move(a)...); }, args);
}

// What a class asks the container for: its Deps (when the container constructs it) and the
// parameters of its Construct (run whenever the container injects it).
template <class... Ds>
void AddNeeds(std::vector<Need>& out, Deps<Ds...>*) {
    (out.push_back(Dep<Ds>::Needed()), ...);
}
template <class Cls, class R, class... Ps>
void AddConstructNeeds(std::vector<Need>& out, R (Cls::*)(Ps...)) {
    (out.push_back(Dep<std::decay_t<Ps>>::Needed()), ...);
}
// Used alone by the component sources, where the container does not run a Deps constructor and
// only Construct asks for anything.
template <class C>
std::vector<Need> ConstructNeedsOf() {
    std::vector<Need> out;
    if constexpr (HasConstruct<C>) AddConstructNeeds(out, &C::Construct);
    return out;
}
template <class C>
std::vector<Need> NeedsOf() {
    std::vector<Need> out;
    if constexpr (HasDeps<C>) AddNeeds(out, static_cast<typename C::Deps*>(nullptr));
    // Deps come before Construct parameters, the order in which Instantiate asks for them.
    auto construct = ConstructNeedsOf<C>();
    out.insert(out.end(), construct.begin(), construct.end());
    return out;
}

template <class C, class I>
std::shared_ptr<void> CastTo(const std::shared_ptr<void>& p) {
    return std::shared_ptr<I>(std::static_pointer_cast<C>(p));
}

template <class C, class I>
void AddContract(Binding& b) {
    // One interface can arrive through the class's own list, the extra arguments and the lifecycle
    // contracts. A second entry would index the binding twice, and ResolveRaw would then report it
    // as bound two times.
    if (b.Serves(std::type_index(typeid(I)))) return;
    // A contract the class does not derive from is recorded with a null cast instead of failing
    // the compile, because To<> may still name another class. Produce and Validate report it if it
    // stays that way.
    if constexpr (std::is_same_v<C, I> || std::is_base_of_v<I, C>)
        b.contracts.push_back({std::type_index(typeid(I)), &CastTo<C, I>, std::type_index(typeid(I*))});
    else
        b.contracts.push_back({std::type_index(typeid(I)), nullptr, std::type_index(typeid(I*))});
}

// The empty list lets BindInterfacesAndSelfTo take classes that declare no Interfaces. A list
// inherited from a base class is picked up by the specialization too.
template <class C>
struct InterfacesOf {
    using type = Interfaces<>;
};
template <class C>
    requires requires { typename C::Interfaces; }
struct InterfacesOf<C> {
    using type = typename C::Interfaces;
};

template <class C, class... Is>
void AddInterfaces(Binding& b, Interfaces<Is...>*) {
    static_assert((std::is_base_of_v<Is, C> && ...), "every listed interface must be a base of the class");
    (AddContract<C, Is>(b), ...);
}

// Enrol finds hooks through contracts, not through the class. A class bound with plain
// Bind<IFoo>().To<Foo>() is therefore not ticked unless ITickable is among the contracts named.
template <class C>
void AddLifecycleContracts(Binding& b) {
    if constexpr (std::is_base_of_v<IInitializable, C>) AddContract<C, IInitializable>(b);
    if constexpr (std::is_base_of_v<ITickable, C>) AddContract<C, ITickable>(b);
    if constexpr (std::is_base_of_v<ILateTickable, C>) AddContract<C, ILateTickable>(b);
    if constexpr (std::is_base_of_v<IDisposable, C>) AddContract<C, IDisposable>(b);
}

template <class C>
bool IsA(Engine::Component& component) {
    return dynamic_cast<C*>(&component) != nullptr;
}

// The default source of a class: constructed with its Deps, or a clear error where it can't be.
template <class C>
void SetDefaultSource(Binding& b) {
    // Makes SlotOf use the slot shared by class, so several default bindings of C in one container
    // serve one single instance.
    b.sharesByClass = true;
    b.needs.clear();
    b.problem.clear();
    if constexpr (std::is_base_of_v<Engine::Component, C>) {
        // The text is kept for Validate and also thrown on request. The statement itself does not
        // fail, because a source named later in it replaces both.
        b.problem =
            Engine::TypeName<C>() + " is a component: bind it from the scene, a new object or a copy of a template";
        b.create = [problem = b.problem](Container& c) -> std::shared_ptr<void> { throw c.SourceError(problem); };
    } else if constexpr (!std::is_abstract_v<C> && (HasDeps<C> || std::is_default_constructible_v<C>)) {
        b.needs = NeedsOf<C>();
        b.create = [](Container& c) -> std::shared_ptr<void> { return c.Instantiate<C>(); };
    } else {
        b.problem = "nothing serves it; bind it To<> a class or give it a source";
        b.create = [problem = b.problem](Container& c) -> std::shared_ptr<void> { throw c.SourceError(problem); };
    }
}

}  // namespace detail

// ---- Binding statements -------------------------------------------------------------------
template <class C>
class BindingBuilder {
public:
    // The group normally holds one binding. After FromComponentsInScene it holds one per component
    // and may be empty, in which case the statements that follow change nothing.
    BindingBuilder(Container& container, std::vector<Binding*> group)
        : container_(container), group_(std::move(group)) {}

    BindingBuilder& AsSingle() {
        return Each([](Binding& b) { b.scope = Scope::Single; });
    }
    BindingBuilder& AsTransient() {
        return Each([](Binding& b) { b.scope = Scope::Transient; });
    }
    BindingBuilder& NonLazy(bool eager = true) {
        return Each([eager](Binding& b) { b.eager = eager; });
    }
    BindingBuilder& WithId(std::string id) {
        return Each([&](Binding& b) { b.id = id; });
    }

    // Dropping the slot matters after another source had given the binding its own: SlotOf then
    // goes back to the slot shared by class.
    BindingBuilder& FromNew() {
        return Each([](Binding& b) {
            detail::SetDefaultSource<C>(b);
            b.slot.reset();
        });
    }
    BindingBuilder& FromInstance(std::shared_ptr<C> instance) {
        if (!instance)
            throw ResolveError("FromInstance of " + Engine::TypeName<C>() + " in " + container_.Name() +
                               ": null instance");
        return Each([&](Binding& b) {
            // A missing create together with a filled slot is how Instance recognizes a given
            // object. The private slot keeps two given objects of one class apart, and the object
            // is served as it is, without being injected here.
            b.create = nullptr;
            b.sharesByClass = false;
            b.scope = Scope::Single;
            b.slot = std::make_shared<SingleSlot>();
            b.slot->instance = instance;
            b.needs.clear();
            b.problem.clear();
        });
    }
    // The needs are left empty, so Validate and the start order know nothing of what the method
    // resolves. The returned pointer is converted while it still points at C, as the contract
    // casts require.
    BindingBuilder& FromMethod(std::function<std::shared_ptr<C>(Container&)> method) {
        return Source([method](Container& c) -> std::shared_ptr<void> {
            auto p = method(c);
            if (!p) throw c.SourceError("its method gave nothing");
            return p;
        });
    }
    BindingBuilder& FromComponentInScene() {
        static_assert(std::is_polymorphic_v<C>, "a scene component is found through a polymorphic type");
        return Source(
            [](Container& c) -> std::shared_ptr<void> {
                auto found = c.SceneComponents(&detail::IsA<C>);
                if (found.empty())
                    throw c.SourceError("no " + Engine::TypeName<C>() + " component in the scene of " + c.Name());
                // A request can come before the start's scene pass, so the component is injected
                // here first. InjectSceneComponent remembers it, and the pass does not inject it
                // again.
                c.InjectSceneComponent(*found.front());
                return std::dynamic_pointer_cast<C>(found.front());
            },
            false, detail::ConstructNeedsOf<C>());
    }
    // One binding per component found now (none when there is none).
    BindingBuilder& FromComponentsInScene() {
        static_assert(std::is_polymorphic_v<C>, "a scene component is found through a polymorphic type");
        auto found = container_.SceneComponents(&detail::IsA<C>);
        std::vector<Binding*> group;
        for (Binding* proto : group_) {
            for (std::size_t i = 0; i < found.size(); ++i) {
                // The first component reuses the existing binding and the others get copies of it,
                // with the contracts, id and eagerness set so far. Three components and one
                // binding give two new bindings. References stay valid while bindings are added,
                // because the container holds each one behind its own pointer.
                Binding& b = i == 0 ? *proto : container_.AddBinding(*proto);
                b.create = nullptr;
                b.sharesByClass = false;
                b.scope = Scope::Single;
                b.slot = std::make_shared<SingleSlot>();
                b.slot->instance = std::shared_ptr<C>(std::dynamic_pointer_cast<C>(found[i]));
                b.needs.clear();
                b.problem.clear();
                group.push_back(&b);
            }
            // The record is only marked, not erased; the indexes, Validate and the start skip it.
            if (found.empty()) proto->removed = true;
        }
        // Later statements in the chain, such as NonLazy, then apply to every binding made here.
        group_ = std::move(group);
        container_.MarkDirty();
        return *this;
    }
    BindingBuilder& FromNewComponentOnNewObject(std::string objectName = {}) {
        static_assert(std::is_base_of_v<Engine::Component, C>, "only a component goes on a new object");
        if (objectName.empty()) objectName = Engine::TypeName<C>();
        return Source(
            [objectName](Container& c) -> std::shared_ptr<void> {
                auto component = std::make_shared<C>();
                c.AddOnNewObject(objectName, component, [&] { c.Inject(*component); });
                return component;
            },
            false, detail::ConstructNeedsOf<C>());
    }
    BindingBuilder& FromAsset(const std::string& address) {
        // The lambda may capture by reference because FromFetched calls it before this statement
        // returns. Storing it for later would leave the address dangling.
        return FromFetched(
            [&](Container& c) { return c.Resolve<IAssetSource>()->GetAsset(std::type_index(typeid(C)), address); },
            "asset '" + address + "'");
    }
    BindingBuilder& FromResource(const std::string& path) {
        return FromFetched(
            [&](Container& c) { return c.Resolve<IResourceSource>()->LoadResource(std::type_index(typeid(C)), path); },
            "resource '" + path + "'");
    }
    BindingBuilder& FromCopyOf(std::string address, std::string parentPath = {}) {
        static_assert(std::is_polymorphic_v<C>, "a copy's component is found through a polymorphic type");
        return Source(
            [address, parentPath](Container& c) -> std::shared_ptr<void> {
                std::shared_ptr<C> found;
                c.CopyTemplate(address, parentPath, false, [&](Engine::GameObject& root) {
                    auto component = Container::FindInTree(root, &detail::IsA<C>);
                    if (!component)
                        throw c.SourceError("the copy of '" + address + "' has no " + Engine::TypeName<C>());
                    found = std::dynamic_pointer_cast<C>(component);
                    // CopyTemplate has already run the registered injectors over the whole copy.
                    // Injecting such a component again would run its Construct twice, so only one
                    // without a registered injector is injected here.
                    if (!c.HasRegisteredInjector(std::type_index(typeid(*component)))) c.Inject(*found);
                });
                return found;
            },
            false, detail::ConstructNeedsOf<C>());
    }
    // Alias: the instance C's own binding serves (with `id`, the binding of C with that id).
    BindingBuilder& FromResolve(std::string id = {}) {
        // The alias must not be the binding that its own request finds. A plain
        // Bind<Foo>().FromResolve() asks for Foo, meets itself and fails as a cycle.
        return Each([&](Binding& b) {
            b.create = [id](Container& c) -> std::shared_ptr<void> { return c.Resolve<C>(id); };
            b.sharesByClass = false;
            b.scope = Scope::Transient;  // the aliased binding decides how many there are
            b.needs = {{std::type_index(typeid(C*)), Need::Kind::Required, id}};
            b.problem.clear();
        });
    }
    // For sources built on top of this builder (factories, pools): what their products ask for.
    BindingBuilder& Needing(const std::vector<Need>& needs) {
        // Must follow the source in the chain, since each source statement sets the needs anew.
        return Each([&](Binding& b) { b.needs = needs; });
    }

protected:
    template <class F>
    BindingBuilder& Each(F&& f) {
        for (Binding* b : group_) f(*b);
        container_.MarkDirty();
        return *this;
    }
    // `needs`: what `create` asks the container for, where that is known (Container::Validate).
    BindingBuilder& Source(std::function<std::shared_ptr<void>(Container&)> create, bool sharesByClass = false,
                           const std::vector<Need>& needs = {}) {
        return Each([&](Binding& b) {
            b.create = create;
            b.sharesByClass = sharesByClass;
            // Forgets the slot of an earlier source, so that the new one starts without an
            // instance.
            b.slot.reset();
            b.needs = needs;
            b.problem.clear();
        });
    }
    template <class F>
    BindingBuilder& FromFetched(F&& fetch, const std::string& what) {
        std::shared_ptr<void> instance;
        {
            // Names C as the requester, so an unbound source is reported as needed by C instead of
            // by nobody.
            Container::RequesterScope requester(container_, std::type_index(typeid(C)));
            instance = fetch(container_);
        }
        if (!instance)
            throw ResolveError(Engine::TypeName<C>() + " from " + what + ": the source gave nothing in " +
                               container_.Name());
        // The static cast relies on the source's promise to return an object of exactly C.
        return FromInstance(std::static_pointer_cast<C>(instance));
    }

    Container& container_;
    std::vector<Binding*> group_;
};

// Bind<Cs...>(): the contracts are fixed; To<D>() names the class that serves them (without it,
// the last contract serves itself).
template <class... Cs>
class ContractBuilder : public BindingBuilder<std::tuple_element_t<sizeof...(Cs) - 1, std::tuple<Cs...>>> {
    using Last = std::tuple_element_t<sizeof...(Cs) - 1, std::tuple<Cs...>>;
    using Base = BindingBuilder<Last>;

public:
    ContractBuilder(Container& container, Binding& binding) : Base(container, {&binding}) { Serve<Last>(binding); }

    template <class D>
    BindingBuilder<D> To() {
        // The source is reset to D's default, so To<> has to come before any From statement.
        // Scope, id and eagerness are kept.
        static_assert(((std::is_same_v<Cs, D> || std::is_base_of_v<Cs, D>)&&...),
                      "the class must derive from every contract it serves");
        for (Binding* b : this->group_) Serve<D>(*b);
        this->container_.MarkDirty();
        return BindingBuilder<D>(this->container_, this->group_);
    }
    using Base::FromResolve;
    template <class D>
    BindingBuilder<D> FromResolve(std::string id = {}) {
        return To<D>().FromResolve(std::move(id));
    }

private:
    template <class D>
    static void Serve(Binding& b) {
        // The old casts start from the previous class, so the contracts are rebuilt for D.
        b.contracts.clear();
        (detail::AddContract<D, Cs>(b), ...);
        b.concrete = std::type_index(typeid(D));
        detail::SetDefaultSource<D>(b);
    }
};

template <class V>
class InstanceBuilder : public BindingBuilder<V> {
public:
    using BindingBuilder<V>::BindingBuilder;
    // The value reaches only T's parameter `name` (a Di::Named<V, name>), or the parameter of
    // any class bound under contract T.
    template <class T>
    InstanceBuilder& WhenInjectedInto(std::string name) {
        // Marking the binding as a value takes it out of the contract indexes, so ordinary
        // requests no longer find it. BindInstance(5).WhenInjectedInto<Foo>("count") fills a
        // Named<int, "count"> of Foo. A second call replaces the target. Call it before the
        // inherited statements, which return the base builder.
        for (Binding* b : this->group_) {
            b->isValue = true;
            b->valueName = name;
            b->valueTarget = std::type_index(typeid(T));
        }
        this->container_.MarkDirty();
        return *this;
    }
};

template <class S>
class SignalRoute {
public:
    explicit SignalRoute(Container& container) : container_(container) {}
    // Each firing calls the method on the instance C's binding serves.
    template <class C>
    void ToMethod(void (C::*method)(const S&)) {
        // The action outlives this route object, so it captures the container and not this.
        Container& c = container_;
        // The instance is resolved at each firing, not when subscribing. C may therefore be built
        // by the first signal, and a transient C gives a new instance every time.
        c.AddStartAction([&c, method] {
            c.KeepSubscription(
                c.Bus().template Subscribe<S>([&c, method](const S& s) { (*c.Resolve<C>().*method)(s); }));
        });
    }
    void ToMethod(std::function<void(const S&)> handler) {
        Container& c = container_;
        c.AddStartAction([&c, handler] { c.KeepSubscription(c.Bus().template Subscribe<S>(handler)); });
    }

private:
    Container& container_;
};

// ---- Container templates --------------------------------------------------------------------
template <class... Cs>
ContractBuilder<Cs...> Container::Bind() {
    return ContractBuilder<Cs...>(*this, AddBinding());
}

template <class C, class... Extra>
BindingBuilder<C> Container::BindInterfacesAndSelfTo() {
    Binding& b = AddBinding();
    b.concrete = std::type_index(typeid(C));
    detail::AddContract<C, C>(b);
    detail::AddInterfaces<C>(b, static_cast<typename detail::InterfacesOf<C>::type*>(nullptr));
    (detail::AddContract<C, Extra>(b), ...);
    static_assert(((std::is_base_of_v<Extra, C>)&&...), "every extra interface must be a base of the class");
    detail::AddLifecycleContracts<C>(b);
    detail::SetDefaultSource<C>(b);
    return BindingBuilder<C>(*this, {&b});
}

template <class V>
InstanceBuilder<V> Container::BindInstance(V value) {
    Binding& b = AddBinding();
    b.concrete = std::type_index(typeid(V));
    detail::AddContract<V, V>(b);
    InstanceBuilder<V> builder(*this, {&b});
    builder.FromInstance(std::make_shared<V>(std::move(value)));
    return builder;
}

template <class T, class... Extra>
std::shared_ptr<T> Container::Instantiate(Extra&&... extra) {
    static_assert(!std::is_abstract_v<T>, "an abstract class cannot be built");
    std::shared_ptr<T> object;
    {
        // When a binding of T is already being built, this adds no frame, and the values aimed at
        // that binding's contracts still match. The scope ends before InjectStatic, which opens
        // its own.
        RequesterScope requester(*this, std::type_index(typeid(T)));
        if constexpr (detail::HasDeps<T>)
            object =
                detail::MakeWithDeps<T>(*this, static_cast<typename T::Deps*>(nullptr), std::forward<Extra>(extra)...);
        else
            object = std::make_shared<T>(std::forward<Extra>(extra)...);
    }
    InjectStatic(*object);
    return object;
}

template <class T>
void Container::Inject(T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
        // An object may be of a class derived from T. If that class has a registered injector, it
        // gets the address of the whole object and does all the work; otherwise T's own Construct
        // runs.
        std::type_index dynamicType(typeid(object));
        if (dynamicType != std::type_index(typeid(T)) && InjectRegistered(dynamic_cast<void*>(&object), dynamicType))
            return;
    }
    InjectStatic(object);
}

template <class T>
void Container::InjectStatic(T& object) {
    if constexpr (detail::HasConstruct<T>) {
        RequesterScope requester(*this, std::type_index(typeid(T)));
        detail::CallConstruct(*this, object, &T::Construct);
    } else {
        (void)object;
    }
}

}  // namespace Di
