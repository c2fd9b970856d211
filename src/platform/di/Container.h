#pragma once
// The dependency-injection container. Installers fill it with bindings; a request is served by
// the nearest container that binds the contract: the requester's own, then each ancestor. A
// binding in a child hides the same contract in its ancestors. Services resolve their own
// dependencies from the container that binds them.
//
// Contracts:
//   Container.Bind<Foo>()                      self: reachable as Foo only
//   Container.Bind<IFoo>().To<Foo>()           IFoo served by Foo
//   Container.Bind<ITickable, Foo>().To<Foo>() several contracts at once
//   Container.BindInterfacesAndSelfTo<Foo>()   I+S: Foo, the contracts Foo lists in
//                                              `using Interfaces = Di::Interfaces<...>`, and every
//                                              lifecycle interface Foo derives from
// A binding takes part in a lifecycle step when it serves that step's interface (see
// Lifecycle.h): I+S does so for every hook the class has; a self or I -> C binding does not.
//
// Scope: .AsSingle() (the default: one instance per container; the constructed singles of one
// class share that instance across its bindings) or .AsTransient(); .NonLazy() creates the
// instance while the container starts. A binding with a lifecycle hook is always created at start.
//
// Sources (default: constructed by the container with its Deps, see Deps.h, then Construct):
//   .FromComponentInScene()          the first component of that type in the container's scene,
//                                    inactive objects included (depth-first)
//   .FromComponentsInScene()         one binding per such component; a list request gets all
//   .FromNewComponentOnNewObject(N)  a component added to a new object N in the container's scene
//   .FromAsset(A) / .FromResource(R) fetched now from IAssetSource / IResourceSource (AssetSource.h)
//   .FromCopyOf(A, P)                a copy of template A under object P (path in the scene; empty:
//                                    a root), injected; the component is taken from anywhere in it
//   .FromResolve()                   alias: served by the class's own binding, the same instance
//   .FromInstance(ptr)               an object handed to the container
//   .FromMethod(fn)                  anything else: fn(Container&) returns the instance
// Values: Container.BindInstance(0).WhenInjectedInto<SaveManager<CoreSettings>>("saveSlot")
// reaches only that class's Di::Named<int, "saveSlot"> parameter (or any class bound under that
// contract). Ids: .WithId("x") bindings serve only requests naming "x" (Di::WithId<T, "x">).
//
// Errors (ResolveError) name the requester, the contract and the container:
//   "OrderService needs IRewardGranter: not bound in GameStart", "cycle: A -> B -> A (in GameStart)".
// A single request that meets two bindings of its contract in one container is an error too
// (ask for Di::All<T>, or give the bindings ids).
//
// Everything here runs on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/base/TypeName.h"
#include "platform/di/AssetSource.h"
#include "platform/di/Binding.h"
#include "platform/di/Deps.h"
#include "platform/di/Errors.h"
#include "platform/di/Installer.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Component.h"

namespace Engine {
class GameObject;
class Runtime;
class Scene;
}  // namespace Engine

namespace Di {

template <class C>
class BindingBuilder;
template <class... Cs>
class ContractBuilder;
template <class V>
class InstanceBuilder;
template <class S>
class SignalRoute;
template <class X, class... Args>
class FactoryBuilder;  // Factory.h
template <class X, class... Args>
class PoolBuilder;  // MemoryPool.h

class Container {
public:
    // `parent` must outlive this container (the scene-context runner sees to that).
    explicit Container(std::string name, Container* parent = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    const std::string& Name() const { return name_; }
    Container* Parent() const { return parent_; }
    // The scene whose objects the scene sources search and where new objects and copies go.
    void SetScene(Engine::Scene* scene) { scene_ = scene; }
    Engine::Scene* GetScene() const { return scene_; }
    void SetRuntime(Engine::Runtime* runtime) { runtime_ = runtime; }
    // The own runtime, else the scene's, else the parent's.
    Engine::Runtime* GetRuntime() const;
    // This container's own bus (bound in it as SignalBus); its parent is the parent's bus.
    SignalBus& Bus() { return *bus_; }
    // Expires when the container is destroyed (factories and pools check it).
    std::weak_ptr<void> Lifetime() const { return alive_; }

    // ---- Binding -------------------------------------------------------------------------
    template <class... Cs>
    ContractBuilder<Cs...> Bind();
    template <class C, class... Extra>
    BindingBuilder<C> BindInterfacesAndSelfTo();
    template <class V>
    InstanceBuilder<V> BindInstance(V value);
    template <class X, class... Args>
    FactoryBuilder<X, Args...> BindFactory();  // Factory.h
    template <class X, class... Args>
    PoolBuilder<X, Args...> BindMemoryPool();  // MemoryPool.h
    // Scan: every class registered with PF_PLUGIN(Base, Derived), each single under Base, in
    // name order. A request for All<Base> gets one of each.
    template <class Base>
    void BindPlugins() {
        BindPlugins(std::type_index(typeid(Base)));
    }
    void BindPlugins(std::type_index base);

    template <class S>
    SignalDeclaration DeclareSignal(std::string id = {}) {
        return bus_->DeclareSignal<S>(std::move(id));
    }
    // Routes every firing of S (on this container's bus) to a method of a service:
    //   Container.BindSignal<SwapCostumeCommand::Signal>().ToMethod(&SwapCostumeCommand::Invoke);
    template <class S>
    SignalRoute<S> BindSignal() {
        return SignalRoute<S>(*this);
    }

    // ---- Installers ----------------------------------------------------------------------
    void Install(Installer& installer) { installer.InstallBindings(*this); }
    template <class I, class... A>
    void Install(A&&... args) {
        I installer(std::forward<A>(args)...);
        Install(installer);
    }
    // An installer registered with PF_INSTALLER; throws ResolveError for an unknown name.
    void InstallByName(const std::string& name);

    // ---- Resolution ----------------------------------------------------------------------
    template <class T>
    std::shared_ptr<T> Resolve(std::string_view id = {}) {
        return std::static_pointer_cast<T>(ResolveRaw(std::type_index(typeid(T)), id, false));
    }
    // Null when nothing in the chain binds T.
    template <class T>
    std::shared_ptr<T> TryResolve(std::string_view id = {}) {
        return std::static_pointer_cast<T>(ResolveRaw(std::type_index(typeid(T)), id, true));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll(std::string_view id = {}) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : ResolveAllRaw(std::type_index(typeid(T)), id)) out.push_back(std::static_pointer_cast<T>(p));
        return out;
    }
    // A new T built with injection but not bound; `extra` follows T's Deps in its constructor.
    template <class T, class... Extra>
    std::shared_ptr<T> Instantiate(Extra&&... extra);
    // Runs T's Construct with injection (the registered one for the object's dynamic type, if
    // that differs from T and was registered with PF_INJECTABLE / PF_INJECTABLE_COMPONENT).
    template <class T>
    void Inject(T& object);
    template <class T>
    void InjectStatic(T& object);
    // Injects the object when the container starts (at once if it already has).
    template <class T>
    void QueueForInject(std::shared_ptr<T> object) {
        Queue([this, object] { Inject(*object); });
    }

    // ---- Lifecycle -----------------------------------------------------------------------
    // Starts the container once: signal routes, queued injections, the scene's components, then
    // the eager and lifecycle services in start order, then their Initialize in that order.
    // Start order: binding order, except that a service comes after every binding of this
    // container it needs (its Deps and Construct, as they would resolve: a required or
    // optional dependency bound here, each binding of an All<T>, the binding with the id asked
    // for), and after what those need in turn, lazy bindings included: an eager A that needs a
    // lazy B that needs a hooked C starts after C. Ancestors have started before. A container
    // whose bindings already come after what they need starts in binding order. A cycle among
    // the needs in this container fails the start before anything is built:
    //   "cycle: A -> B -> A (in GameStart)"
    // While `halted` answers true the container runs no Initialize, Tick or LateTick of its
    // services (Dispose still runs): a service that found the container cannot go on (a record
    // nothing can give back) raises it and the game restarts.
    void SetHaltCondition(std::function<bool()> halted) { halt_ = std::move(halted); }
    bool Halted() const;
    void Start();
    bool Started() const { return started_; }
    // The services the start built and enrolled, in start order (readable class names, one per
    // instance): for tests that pin an order a subsystem relies on.
    std::vector<std::string> StartOrder() const;
    // Tick, LateTick and Dispose run in start order too.
    void Tick();
    void LateTick();
    // Dispose in start order, then the container stops; also run by the destructor.
    void Dispose();
    bool Disposed() const { return disposed_; }

    // ---- Checking --------------------------------------------------------------------------
    // Every dependency of every binding of this container, lazy bindings too, looked up the way
    // a resolution would look it up (this container, then each ancestor) without building
    // anything. One message per problem, naming both sides as the resolution would:
    //   "MemoryMonitor needs IAtlasCache: not bound in GameStart"
    //   "Island1Clouds needs ICloudSettings: bound 2 times in Island1 (A, B); ask for All<> ..."
    //   "cycle: A -> B -> A (in GameStart)"
    // A class's dependencies are its Deps and its Construct's parameters; a source the container
    // cannot see into (FromMethod, an instance) lists none.
    std::vector<std::string> Validate();

    // ---- Plumbing for the binding and injection templates ----------------------------------
    Binding& AddBinding();
    Binding& AddBinding(const Binding& proto);
    void MarkDirty() {
        dirty_ = true;
        needIndexDirty_ = true;
    }
    std::shared_ptr<void> ResolveRaw(std::type_index contract, std::string_view id, bool optional);
    std::vector<std::shared_ptr<void>> ResolveAllRaw(std::type_index contract, std::string_view id);
    std::shared_ptr<void> ResolveValueRaw(std::type_index type, std::string_view name);
    // "<requester> needs <contract>: <problem>", for a source that cannot give its instance.
    ResolveError SourceError(const std::string& problem) const;
    void Queue(std::function<void()> action);
    void AddStartAction(std::function<void()> action);
    void KeepSubscription(Subscription subscription);
    bool InjectRegistered(void* mostDerived, std::type_index type);
    bool HasRegisteredInjector(std::type_index type) const;

    using ComponentMatch = bool (*)(Engine::Component&);
    // Components of the container's scene (inactive objects included), depth-first.
    std::vector<std::shared_ptr<Engine::Component>> SceneComponents(ComponentMatch match) const;
    // A scene component found by a binding: injected once, while the container starts.
    void InjectSceneComponent(Engine::Component& component);
    // Injects every component with a registered injector in the tree.
    void InjectTree(Engine::GameObject& root);
    static std::shared_ptr<Engine::Component> FindInTree(Engine::GameObject& root, ComponentMatch match);
    // A copy of template `address` under `parentPath` in the container's scene (or a root).
    // `prepare` runs on the copy after its components are injected and before any of its hooks.
    Engine::GameObject& CopyTemplate(const std::string& address, const std::string& parentPath, bool inactive,
                                     const std::function<void(Engine::GameObject&)>& prepare);
    // Puts `component` on a new object `name` in the container's scene; `prepare` runs before
    // the object's hooks.
    void AddOnNewObject(const std::string& name, const std::shared_ptr<Engine::Component>& component,
                        const std::function<void()>& prepare);

    // The class being built, injected or started (Initialize) on this thread, innermost first:
    // who is asking, for messages such as a signal bus's.
    static std::optional<std::type_index> CurrentRequester();

    // Makes `type` the requester of the resolutions inside its scope (error messages, values).
    class RequesterScope {
    public:
        RequesterScope(const Container& container, std::type_index type);
        ~RequesterScope();
        RequesterScope(const RequesterScope&) = delete;
        RequesterScope& operator=(const RequesterScope&) = delete;

    private:
        bool pushed_ = false;
    };

private:
    struct Found;
    Found Lookup(const Need& need, const Binding& requester);
    void ValidateBinding(Binding& b, std::vector<const Binding*>& path, std::unordered_set<const Binding*>& done,
                         std::vector<std::string>& problems);
    void EnsureIndex();
    // The bindings serving each contract by Contract::pointer (what a Need names), in binding
    // order; built when a check or a start first needs it after a change.
    void EnsureNeedIndex();
    std::shared_ptr<void> Produce(Binding& b, std::type_index contract);
    std::shared_ptr<void> Instance(Binding& b, std::type_index contract);
    std::shared_ptr<SingleSlot>& SlotOf(Binding& b);
    Engine::Scene* ObjectScene() const;
    struct StartPlan;
    void Enrol(Binding& b, std::unordered_set<const void*>& seen);

    std::string name_;
    Container* parent_;
    Engine::Scene* scene_ = nullptr;
    Engine::Runtime* runtime_ = nullptr;
    std::shared_ptr<SignalBus> bus_;
    std::shared_ptr<char> alive_;

    std::vector<std::unique_ptr<Binding>> bindings_;
    std::unordered_map<std::type_index, std::vector<Binding*>> index_;
    std::vector<Binding*> values_;
    std::unordered_map<std::type_index, std::shared_ptr<SingleSlot>> classSlots_;
    bool dirty_ = true;
    std::unordered_map<std::type_index, std::vector<Binding*>> needIndex_;
    bool needIndexDirty_ = true;

    std::vector<std::function<void()>> queued_;
    std::vector<std::function<void()>> startActions_;
    std::vector<Subscription> routes_;
    std::unordered_set<const Engine::Component*> injectedAtStart_;
    bool scenePassDone_ = false;
    std::function<bool()> halt_;
    bool started_ = false;
    bool lifecycleRunning_ = false;  // Initialize has been reached
    bool disposed_ = false;

    std::vector<std::shared_ptr<IInitializable>> initializables_;
    std::vector<std::shared_ptr<ITickable>> tickables_;
    std::vector<std::shared_ptr<ILateTickable>> lateTickables_;
    std::vector<std::shared_ptr<IDisposable>> disposables_;
    std::vector<std::type_index> startOrder_;
};

}  // namespace Di

// The binding statements, and the bodies of the templates declared above: they need the whole
// Container class.
#include "platform/di/BindingBuilder.h"
