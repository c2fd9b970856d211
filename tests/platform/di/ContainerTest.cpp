// Contracts, scopes, the parent chain, ids, named values, optional and list dependencies,
// resolution errors and the lifecycle steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/di/InjectorRegistry.h"

using testing::ElementsAre;
using testing::HasSubstr;

// A named namespace: readable type names in messages drop named namespaces only.
namespace {

// Binds small test types in a Di::Container and checks what Resolve hands back, from which
// container it comes and what the error text says. A class states its constructor dependencies in
// `Deps` and its contracts in `Interfaces`, and the container reads both when it builds or binds
// the class. Bindings come first, then Start, which builds eager services, injects queued
// instances and runs Initialize. Tick, LateTick and Dispose follow. Two globals record side
// effects: `gBuilt` counts constructions and `gJournal` lists lifecycle calls, and the test
// fixtures that use them reset them before each test.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};
struct IOther {
    virtual ~IOther() = default;
};
struct Greeter : IGreeter {
    std::string word = "hello";
    std::string Greet() const override { return word; }
};
// `Interfaces` is what lets BindInterfacesAndSelfTo<Both>() be called without naming the
// contracts. Greeter has no such list, so its contract is passed as an extra template argument.
struct Both : IGreeter, IOther {
    using Interfaces = Di::Interfaces<IGreeter, IOther>;
    std::string Greet() const override { return "both"; }
};

// ---- contracts ----------------------------------------------------------------------------

struct ContractCase {
    const char* name;
    void (*bind)(Di::Container&);
    // Expected result of asking for Both, IGreeter and IOther in turn. For example, IGreeter bound
    // to Both gives false, true, false: the class behind a contract cannot be requested by its own
    // name unless it is bound under it. The last case binds Greeter, so Both is not found there
    // either.
    bool asSelf, asGreeter, asOther;
};

class Contracts : public testing::TestWithParam<ContractCase> {};

TEST_P(Contracts, BindingKindDecidesWhichContractsReachTheClass) {
    Di::Container c("Test");
    GetParam().bind(c);
    // TryResolve gives null for an unbound contract where Resolve would throw, so one body can
    // check hits and misses alike.
    EXPECT_EQ(c.TryResolve<Both>() != nullptr, GetParam().asSelf);
    EXPECT_EQ(c.TryResolve<IGreeter>() != nullptr, GetParam().asGreeter);
    EXPECT_EQ(c.TryResolve<IOther>() != nullptr, GetParam().asOther);
}

// Legend: which of Both / IGreeter / IOther a request finds.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Contracts,
    testing::Values(
        ContractCase{"Self", [](Di::Container& c) { c.Bind<Both>(); }, true, false, false},
        ContractCase{"InterfaceToClass", [](Di::Container& c) { c.Bind<IGreeter>().To<Both>(); }, false, true, false},
        ContractCase{"InterfacesAndSelf", [](Di::Container& c) { c.BindInterfacesAndSelfTo<Both>(); }, true, true,
                     true},
        ContractCase{"ListedContracts", [](Di::Container& c) { c.Bind<IOther, Both>().To<Both>(); }, true, false, true},
        ContractCase{"InterfacesFromInstaller",
                     [](Di::Container& c) { c.BindInterfacesAndSelfTo<Greeter, IGreeter>(); }, false, true, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Container, InterfacesAndSelfServeOneInstanceUnderEveryContract) {
    Di::Container c("Test");
    c.BindInterfacesAndSelfTo<Both>();
    auto self = c.Resolve<Both>();
    // Both has two bases, and their subobjects can lie at different addresses. The casts convert
    // the pointer first, so the comparison is about the same object.
    EXPECT_EQ(c.Resolve<IGreeter>().get(), static_cast<IGreeter*>(self.get()));
    EXPECT_EQ(c.Resolve<IOther>().get(), static_cast<IOther*>(self.get()));
}

// ---- scope ------------------------------------------------------------------------------

int gBuilt = 0;
struct Counted {
    Counted() { ++gBuilt; }
};

class Scopes : public testing::Test {
protected:
    // The counter is global, so a count left by another test would spoil the exact numbers checked
    // here.
    void SetUp() override { gBuilt = 0; }
};

TEST_F(Scopes, SingleIsOnePerContainerAndTransientIsNewPerRequest) {
    Di::Container c("Test");
    c.Bind<Counted>().AsSingle();
    c.Bind<Greeter>().AsTransient();
    // Equal pointers mean one shared instance. The two requests for Greeter below must differ
    // instead.
    EXPECT_EQ(c.Resolve<Counted>(), c.Resolve<Counted>());
    EXPECT_NE(c.Resolve<Greeter>(), c.Resolve<Greeter>());
    EXPECT_EQ(gBuilt, 1);
}

// Neither binding states a scope, so single is the default. The instance belongs to the concrete
// class rather than to the contract, which is why both requests meet in one Greeter.
TEST_F(Scopes, SinglesOfOneClassAreSharedAcrossItsBindings) {
    Di::Container c("Test");
    c.Bind<IGreeter>().To<Greeter>();
    c.Bind<Greeter>();
    EXPECT_EQ(c.Resolve<IGreeter>().get(), c.Resolve<Greeter>().get());
}

TEST_F(Scopes, EagerIsBuiltAtStartAndLazyOnFirstRequest) {
    Di::Container c("Test");
    c.Bind<Counted>().NonLazy();
    c.Bind<Greeter>();
    // NonLazy does not build at bind time. This leaves room for dependencies to be bound later, as
    // long as it happens before Start.
    EXPECT_EQ(gBuilt, 0);
    c.Start();
    EXPECT_EQ(gBuilt, 1);
}

// ---- parent chain -------------------------------------------------------------------------

struct Speaker {
    using Deps = Di::Deps<IGreeter>;
    // The parameters follow the order of `Deps`, each taken as a shared_ptr to the listed
    // contract.
    explicit Speaker(std::shared_ptr<IGreeter> g) : greeter(std::move(g)) {}
    std::shared_ptr<IGreeter> greeter;
};

TEST(ParentChain, ChildBindingHidesParentAndUnboundFallsBack) {
    Di::Container parent("Preload");
    parent.Bind<IGreeter>().To<Greeter>();
    parent.Bind<Counted>();
    Di::Container child("GameStart", &parent);
    child.Bind<IGreeter>().To<Both>();
    EXPECT_EQ(child.Resolve<IGreeter>()->Greet(), "both");
    EXPECT_EQ(parent.Resolve<IGreeter>()->Greet(), "hello");
    // The child has no binding for Counted, so the request goes up and yields the parent's own
    // single, not a second copy made for the child.
    EXPECT_EQ(child.Resolve<Counted>(), parent.Resolve<Counted>());
}

TEST(ParentChain, ServiceResolvesItsDependenciesWhereItIsBound) {
    Di::Container parent("Preload");
    parent.Bind<IGreeter>().To<Greeter>();
    parent.Bind<Speaker>();
    Di::Container child("GameStart", &parent);
    child.Bind<IGreeter>().To<Both>();
    // Speaker is requested through the child but bound in the parent, so its greeter is looked up
    // from the parent: "hello", not the child's "both". Otherwise a shared single would depend on
    // which child asked first.
    EXPECT_EQ(child.Resolve<Speaker>()->greeter->Greet(), "hello");
}

// The nearest binding wins. Bootstrap has none and uses App's instance. Preloader binds Greeter
// again and gets its own. World has none and stops at Preloader, never reaching App.
TEST(ParentChain, SiblingsShareTheParentsSingleButEachLevelBindingHasItsOwn) {
    Di::Container app("App");
    app.Bind<Greeter>();
    Di::Container boot("Bootstrap", &app);
    Di::Container preload("Preloader", &app);
    preload.Bind<Greeter>();
    Di::Container world("World", &preload);
    EXPECT_NE(boot.Resolve<Greeter>(), preload.Resolve<Greeter>());
    EXPECT_EQ(boot.Resolve<Greeter>(), app.Resolve<Greeter>());
    EXPECT_EQ(world.Resolve<Greeter>(), preload.Resolve<Greeter>());
}

// ---- ids ----------------------------------------------------------------------------------

struct UsesIds {
    using Deps = Di::Deps<Di::WithId<Greeter, "loud">>;
    // WithId in the parameter type carries the id to the container, and it converts to a plain
    // shared_ptr for storing.
    explicit UsesIds(Di::WithId<Greeter, "loud"> g) : greeter(g) {}
    std::shared_ptr<Greeter> greeter;
};

TEST(Ids, IdentifiedBindingServesOnlyRequestsNamingIt) {
    Di::Container c("Test");
    c.Bind<Greeter>()
        .FromMethod([](Di::Container&) {
            auto g = std::make_shared<Greeter>();
            // Marks the instance, so the checks below can tell it from a default Greeter, which
            // says "hello".
            g->word = "HELLO";
            return g;
        })
        .WithId("loud");
    c.Bind<UsesIds>();
    EXPECT_EQ(c.Resolve<UsesIds>()->greeter->Greet(), "HELLO");
    EXPECT_EQ(c.Resolve<Greeter>("loud")->Greet(), "HELLO");
    // A request without an id does not fall back to a binding that has one.
    EXPECT_EQ(c.TryResolve<Greeter>(), nullptr);
}

struct MayUseId {
    using Deps = Di::Deps<Di::Optional<Di::WithId<Greeter, "loud">>>;
    // The optional wraps the WithId wrapper, so it has to be tested before the inner pointer is
    // taken out with Shared.
    explicit MayUseId(Di::Optional<Di::WithId<Greeter, "loud">> g) : greeter(g ? g->Shared() : nullptr) {}
    std::shared_ptr<Greeter> greeter;
};

// An optional id'd dependency finds its binding when there is one and is null, without an
// error, when there is none (or only one without the id).
TEST(Ids, AnOptionalIdentifiedDependencyResolvesWhenBoundAndIsNullOtherwise) {
    Di::Container bound("Bound");
    bound.Bind<Greeter>().WithId("loud");
    bound.Bind<MayUseId>();
    EXPECT_EQ(bound.Resolve<MayUseId>()->greeter, bound.Resolve<Greeter>("loud"));
    // Validate returns the problems it finds. An empty result means that an optional dependency is
    // not reported, whether it is bound, as here, or unbound, as below.
    EXPECT_TRUE(bound.Validate().empty());

    Di::Container unbound("Unbound");
    // A Greeter is bound, but without the id, so it must not satisfy the request for "loud".
    unbound.Bind<Greeter>();
    unbound.Bind<MayUseId>();
    EXPECT_EQ(unbound.Resolve<MayUseId>()->greeter, nullptr);
    EXPECT_TRUE(unbound.Validate().empty());
}

// A later binding does not replace an earlier one in the same container. Asking for a single
// instance is then ambiguous, and the message lists the candidates in binding order.
TEST(Ids, TwoBindingsForASingleRequestAreAnError) {
    Di::Container c("Test");
    c.Bind<IGreeter>().To<Greeter>();
    c.Bind<IGreeter>().To<Both>();
    try {
        c.Resolve<IGreeter>();
        FAIL() << "expected an error";
    } catch (const Di::ResolveError& e) {
        EXPECT_THAT(e.what(), HasSubstr("IGreeter: bound 2 times in Test (Greeter, Both)"));
    }
}

// ---- named values -------------------------------------------------------------------------

struct CoreSettings {};
struct PlayerState {};
template <class T>
struct ISaveManager {
    virtual ~ISaveManager() = default;
};
template <class T>
struct SaveManager : ISaveManager<T> {
    using Interfaces = Di::Interfaces<ISaveManager<T>>;
    using Deps = Di::Deps<Di::Named<int, "saveSlot">>;
    // Named ties the parameter to a value by type and name, and it converts to the plain int.
    explicit SaveManager(Di::Named<int, "saveSlot"> saveSlot) : slot(saveSlot) {}
    int slot;
};

// Both values are an int called saveSlot, so only the target class tells them apart. The 7 is
// bound before its class and the 2 after, which works because values are looked up when the class
// is built.
TEST(NamedValues, ValueReachesOnlyItsClassWhetherBoundBeforeOrAfter) {
    Di::Container c("Test");
    c.BindInstance(7).WhenInjectedInto<SaveManager<CoreSettings>>("saveSlot");
    c.BindInterfacesAndSelfTo<SaveManager<CoreSettings>>();
    c.BindInterfacesAndSelfTo<SaveManager<PlayerState>>();
    c.BindInstance(2).WhenInjectedInto<SaveManager<PlayerState>>("saveSlot");
    EXPECT_EQ(c.Resolve<SaveManager<CoreSettings>>()->slot, 7);
    EXPECT_EQ(c.Resolve<SaveManager<PlayerState>>()->slot, 2);
    EXPECT_EQ(c.TryResolve<int>(), nullptr);  // a value serves no contract
}

// The target is the interface, yet the value reaches the class bound under it, even when that
// class is requested directly. Zero is an ordinary value here, not a sign of a missing one.
TEST(NamedValues, ValueForAContractReachesEveryClassBoundUnderIt) {
    Di::Container c("Test");
    c.BindInstance(0).WhenInjectedInto<ISaveManager<PlayerState>>("saveSlot");
    c.BindInterfacesAndSelfTo<SaveManager<PlayerState>>();
    EXPECT_EQ(c.Resolve<ISaveManager<PlayerState>>().get(), c.Resolve<SaveManager<PlayerState>>().get());
    EXPECT_EQ(c.Resolve<SaveManager<PlayerState>>()->slot, 0);
}

// Each container binds the class, so each builds its own instance. Island's finds the 2 bound
// beside it before App's 0, and App's instance is unaffected.
TEST(NamedValues, ChildValueHidesParentValue) {
    Di::Container app("App");
    app.BindInstance(0).WhenInjectedInto<SaveManager<CoreSettings>>("saveSlot");
    app.BindInterfacesAndSelfTo<SaveManager<CoreSettings>>();
    Di::Container island("Island", &app);
    island.BindInstance(2).WhenInjectedInto<SaveManager<CoreSettings>>("saveSlot");
    island.BindInterfacesAndSelfTo<SaveManager<CoreSettings>>();
    EXPECT_EQ(app.Resolve<SaveManager<CoreSettings>>()->slot, 0);
    EXPECT_EQ(island.Resolve<SaveManager<CoreSettings>>()->slot, 2);
}

TEST(NamedValues, MissingValueIsANamedError) {
    Di::Container c("GameStart");
    // A value of the right type and name, but for another class. It must not be used for
    // CoreSettings.
    c.BindInstance(3).WhenInjectedInto<SaveManager<PlayerState>>("saveSlot");
    c.BindInterfacesAndSelfTo<SaveManager<CoreSettings>>();
    try {
        c.Resolve<SaveManager<CoreSettings>>();
        FAIL() << "expected an error";
    } catch (const Di::ResolveError& e) {
        EXPECT_STREQ(e.what(), "SaveManager<CoreSettings> needs int saveSlot: no value bound for it in GameStart");
    }
}

// ---- optional and list dependencies, method injection ----------------------------------------

struct IPlugin {
    virtual ~IPlugin() = default;
    virtual std::string Id() const = 0;
};
// Each character makes a separate class, so several plugins can be bound without sharing one
// single.
template <char C>
struct Plugin : IPlugin {
    std::string Id() const override { return std::string(1, C); }
};

// `Deps` covers only the constructor. The container takes what Construct needs from its own
// parameters and calls it once the object exists.
struct Host {
    using Deps = Di::Deps<Di::Optional<IGreeter>, Di::All<IPlugin>>;
    Host(Di::Optional<IGreeter> g, Di::All<IPlugin> p) : greeter(g), plugins(std::move(p)) {}
    void Construct(std::shared_ptr<Counted> c, Di::Optional<IOther> o) {
        counted = std::move(c);
        other = o;
        // Counted so that a test can show Construct runs exactly once for an instance.
        ++constructs;
    }
    std::shared_ptr<IGreeter> greeter;
    std::vector<std::shared_ptr<IPlugin>> plugins;
    std::shared_ptr<Counted> counted;
    std::shared_ptr<IOther> other;
    int constructs = 0;
};

std::vector<std::string> Ids(const std::vector<std::shared_ptr<IPlugin>>& plugins) {
    std::vector<std::string> out;
    for (auto& p : plugins) out.push_back(p->Id());
    return out;
}

// An unbound optional becomes null and an unbound list becomes empty, both without an error.
// Counted is a required dependency, so it has to be bound for Host to resolve at all.
TEST(Dependencies, OptionalIsNullWhenUnboundAndListIsEmpty) {
    Di::Container c("Test");
    c.Bind<Host>();
    c.Bind<Counted>();
    auto host = c.Resolve<Host>();
    EXPECT_EQ(host->greeter, nullptr);
    EXPECT_TRUE(host->plugins.empty());
    EXPECT_NE(host->counted, nullptr);
    EXPECT_EQ(host->other, nullptr);
    EXPECT_EQ(host->constructs, 1);
}

// A list gathers from the whole parent chain, whereas a single request stops at the nearest
// binding. The child's b and a come first, in binding order, then the parent's p and q. The x has
// an id and shows up only when that id is asked for.
TEST(Dependencies, ListHasOwnBindingsFirstThenAncestorsInBindingOrder) {
    Di::Container parent("Parent");
    parent.Bind<IPlugin>().To<Plugin<'p'>>();
    parent.Bind<IPlugin>().To<Plugin<'q'>>();
    Di::Container child("Child", &parent);
    child.Bind<IPlugin>().To<Plugin<'b'>>();
    child.Bind<IPlugin>().To<Plugin<'a'>>();
    child.Bind<IPlugin>().To<Plugin<'x'>>().WithId("other");
    child.Bind<IGreeter>().To<Greeter>();
    child.Bind<Host>();
    child.Bind<Counted>();
    auto host = child.Resolve<Host>();
    EXPECT_EQ(host->greeter->Greet(), "hello");
    EXPECT_THAT(Ids(host->plugins), ElementsAre("b", "a", "p", "q"));
    EXPECT_THAT(Ids(child.ResolveAll<IPlugin>("other")), ElementsAre("x"));
}

struct Tagged {
    using Deps = Di::Deps<IGreeter>;
    Tagged(std::shared_ptr<IGreeter> g, int n) : text(g->Greet() + std::to_string(n)) {}
    std::string text;
};

// Tagged is never bound: Instantiate builds it on the spot, fills in the greeter and appends the
// 5, giving "hello" + "5".
TEST(Dependencies, InstantiatePassesExtraArgumentsAfterTheDependencies) {
    Di::Container c("Test");
    c.Bind<IGreeter>().To<Greeter>();
    EXPECT_EQ(c.Instantiate<Tagged>(5)->text, "hello5");
}

// A base pointer handed in for injection finds the derived class's registered Construct.
struct Handed {
    // The virtual destructor makes the type polymorphic, so the real class can be found through a
    // base pointer.
    virtual ~Handed() = default;
};
struct HandedImpl : Handed {
    void Construct(std::shared_ptr<IGreeter> g) { greeting = g->Greet(); }
    std::string greeting;
};
// Without this registration the container would hold only a Handed pointer and have no way to
// reach HandedImpl's Construct.
PF_INJECTABLE(HandedImpl);

TEST(Dependencies, QueuedInstanceIsInjectedAtStartByItsRegisteredType) {
    Di::Container c("Test");
    auto impl = std::make_shared<HandedImpl>();
    // Queued before IGreeter is bound. That is allowed because injection waits for Start, so the
    // greeting is still empty until then.
    c.QueueForInject(std::shared_ptr<Handed>(impl));
    c.Bind<IGreeter>().To<Greeter>();
    EXPECT_EQ(impl->greeting, "");
    c.Start();
    EXPECT_EQ(impl->greeting, "hello");
}

// ---- errors -------------------------------------------------------------------------------

struct IRewardGranter {
    virtual ~IRewardGranter() = default;
};
struct OrderService {
    using Deps = Di::Deps<IRewardGranter>;
    explicit OrderService(std::shared_ptr<IRewardGranter>) {}
};

TEST(Errors, MissingBindingNamesRequesterContractAndContainer) {
    Di::Container preload("Preload");
    Di::Container game("GameStart", &preload);
    game.Bind<OrderService>();
    try {
        game.Resolve<OrderService>();
        FAIL() << "expected an error";
    } catch (const Di::ResolveError& e) {
        // The whole chain is searched, but the message names the container where the search began,
        // not the parent. The direct request below has no requester, so its text lacks the "needs"
        // part.
        EXPECT_STREQ(e.what(), "OrderService needs IRewardGranter: not bound in GameStart");
    }
    try {
        game.Resolve<IRewardGranter>();
        FAIL() << "expected an error";
    } catch (const Di::ResolveError& e) {
        EXPECT_STREQ(e.what(), "IRewardGranter: not bound in GameStart");
    }
}

struct CycleB;
struct CycleA {
    using Deps = Di::Deps<CycleB>;
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
struct CycleC;
struct CycleB {
    using Deps = Di::Deps<CycleC>;
    explicit CycleB(std::shared_ptr<CycleC>) {}
};
// Closes the loop through Construct instead of the constructor, so the check has to cover both
// kinds of injection.
struct CycleC {
    void Construct(std::shared_ptr<CycleA>) {}
};

TEST(Errors, CycleIsNamed) {
    Di::Container c("Test");
    c.Bind<CycleA>();
    // A transient in the middle must not hide the loop, as it would otherwise be built anew
    // without end.
    c.Bind<CycleB>().AsTransient();
    c.Bind<CycleC>();
    try {
        c.Resolve<CycleA>();
        FAIL() << "expected an error";
    } catch (const Di::ResolveError& e) {
        EXPECT_STREQ(e.what(), "cycle: CycleA -> CycleB -> CycleC -> CycleA (in Test)");
    }
    // Nothing half-built is kept: the next attempt fails the same way.
    EXPECT_THROW(c.Resolve<CycleA>(), Di::ResolveError);
}

TEST(Errors, AliasOfItselfIsACycle) {
    Di::Container c("Test");
    // FromResolve serves a contract by resolving it again. With no other target, Greeter leads
    // straight back to itself.
    c.Bind<Greeter>().FromResolve();
    EXPECT_THAT([&] { c.Resolve<Greeter>(); },
                testing::ThrowsMessage<Di::ResolveError>(HasSubstr("cycle: Greeter -> Greeter")));
}

TEST(Errors, ContractWithoutASourceSaysSo) {
    Di::Container c("Test");
    // Binding an interface with no class behind it is accepted, and the error comes only when it
    // is requested.
    c.Bind<IGreeter>();
    EXPECT_THAT([&] { c.Resolve<IGreeter>(); },
                testing::ThrowsMessage<Di::ResolveError>(HasSubstr("IGreeter: nothing serves it")));
}

// ---- lifecycle ----------------------------------------------------------------------------

std::vector<std::string> gJournal;

// Implements all four lifecycle interfaces and writes each call to the journal as name and step,
// so one list shows both which hooks ran and in what order.
struct Hooked : Di::IInitializable, Di::ITickable, Di::ILateTickable, Di::IDisposable {
    explicit Hooked(std::string n = "h") : name(std::move(n)) {}
    void Initialize() override { gJournal.push_back(name + ".init"); }
    void Tick() override { gJournal.push_back(name + ".tick"); }
    void LateTick() override { gJournal.push_back(name + ".late"); }
    void Dispose() override { gJournal.push_back(name + ".dispose"); }
    std::string name;
};
template <char N>
struct Step : Hooked {
    Step() : Hooked(std::string(1, N)) {}
};
struct IService {
    virtual ~IService() = default;
};
// Reached only through IService in the test, to show that having the hooks is not enough to have
// them called.
struct HookedService : Hooked, IService {
    HookedService() : Hooked("svc") {}
};

class Lifecycle : public testing::Test {
protected:
    void SetUp() override {
        gJournal.clear();
        Engine::Log::SetQuiet(true);
    }
    void TearDown() override { Engine::Log::SetQuiet(false); }
};

TEST_F(Lifecycle, StepsRunInBindingOrderOnInterfacesAndSelfOnly) {
    {
        Di::Container c("Test");
        c.BindInterfacesAndSelfTo<Step<'b'>>();
        c.Bind<Step<'s'>>();                     // self: never called
        c.Bind<IService>().To<HookedService>();  // I -> C: never called
        c.BindInterfacesAndSelfTo<Step<'a'>>();
        c.Start();
        EXPECT_THAT(gJournal, ElementsAre("b.init", "a.init"));
        c.Tick();
        c.LateTick();
        EXPECT_THAT(gJournal, ElementsAre("b.init", "a.init", "b.tick", "a.tick", "b.late", "a.late"));
        // Both services now exist when the container is destroyed, so their absence from the final
        // journal is down to how they were bound, not to their never having been built.
        c.Resolve<Step<'s'>>();
        c.Resolve<IService>();
        gJournal.clear();
    }
    // Leaving the block destroys the container, which disposes its services. The order is that of
    // binding, not the reverse.
    EXPECT_THAT(gJournal, ElementsAre("b.dispose", "a.dispose"));
}

// The contracts given to Bind decide which hooks run. Only ITickable is listed, so Initialize and
// Dispose are skipped although the class has them.
TEST_F(Lifecycle, BindingUnderTheTickContractIsTickedOnly) {
    Di::Container c("Test");
    c.Bind<Di::ITickable, Step<'r'>>().To<Step<'r'>>();
    c.Start();
    c.Tick();
    c.Dispose();
    EXPECT_THAT(gJournal, ElementsAre("r.tick"));
}

TEST_F(Lifecycle, HookedServiceIsCreatedAtStartAndItsHooksRunOnce) {
    Di::Container c("Test");
    c.BindInterfacesAndSelfTo<Step<'x'>>();
    // Without a check for repeated instances, this second route to the same object would run
    // Initialize twice.
    c.Bind<Di::IInitializable>().To<Step<'x'>>().FromResolve();  // the same instance again
    EXPECT_TRUE(gJournal.empty());
    c.Start();
    EXPECT_THAT(gJournal, ElementsAre("x.init"));
}

struct Throws : Di::IInitializable, Di::ITickable {
    void Initialize() override { throw std::runtime_error("init failed"); }
    void Tick() override { throw std::runtime_error("tick failed"); }
};

TEST_F(Lifecycle, ThrowingHookIsLoggedAndTheStepGoesOn) {
    std::vector<std::string> logged;
    // The listener still receives entries while the fixture keeps the log quiet. Filtering on the
    // Exception level leaves only the errors thrown by hooks.
    auto hook = Engine::Log::Listen([&](const Engine::LogEntry& e) {
        if (e.level == Engine::LogLevel::Exception) logged.push_back(e.message);
    });
    Di::Container c("Test");
    c.BindInterfacesAndSelfTo<Throws>();
    c.BindInterfacesAndSelfTo<Step<'n'>>();
    c.Start();
    c.Tick();
    EXPECT_THAT(gJournal, ElementsAre("n.init", "n.tick"));
    // One entry from Initialize and one from Tick: a service whose Initialize threw is still
    // ticked.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_THAT(logged[0], HasSubstr("init failed"));
}

TEST_F(Lifecycle, NothingIsDisposedWhenTheStartFailedBeforeInitialize) {
    {
        Di::Container c("Test");
        c.BindInterfacesAndSelfTo<Step<'d'>>();
        // OrderService needs a contract that nobody binds. Being eager, it makes Start fail while
        // building, before any Initialize has run, so the destructor must not dispose a service
        // that was never initialized.
        c.Bind<OrderService>().NonLazy();
        EXPECT_THROW(c.Start(), Di::ResolveError);
    }
    EXPECT_TRUE(gJournal.empty());
}

}  // namespace

namespace {
// Raises the halt flag from its own Initialize. The flag and the counter belong to the test and
// are reached by raw pointer, so they must outlive the container's calls.
struct Halter : Di::IInitializable, Di::ITickable {
    bool* halt;
    int* calls;
    Halter(bool* h, int* c) : halt(h), calls(c) {}
    void Initialize() override {
        ++*calls;
        *halt = true;  // this service finds the container cannot go on
    }
    void Tick() override { ++*calls; }
};
struct Later : Di::IInitializable, Di::ITickable {
    int* calls;
    explicit Later(int* c) : calls(c) {}
    void Initialize() override { ++*calls; }
    void Tick() override { ++*calls; }
};

TEST(Halt, StopsInitializeAndTickOfEveryLaterService) {
    bool halt = false;
    int halterCalls = 0, laterCalls = 0;
    Di::Container c("Preload");
    // The lambda reads the flag by reference and is asked again between services, so a change made
    // during Start takes effect within that same Start.
    c.SetHaltCondition([&] { return halt; });
    // The constructor takes raw pointers that the container cannot supply, so a factory method
    // builds the object.
    c.BindInterfacesAndSelfTo<Halter>().FromMethod(
        [&](Di::Container&) { return std::make_shared<Halter>(&halt, &halterCalls); });
    c.BindInterfacesAndSelfTo<Later>().FromMethod([&](Di::Container&) { return std::make_shared<Later>(&laterCalls); });
    c.Start();
    c.Tick();
    // Halter's Initialize made the count 1 and raised the flag. Later's Initialize was then
    // skipped, and so was the whole Tick, Halter's included.
    EXPECT_EQ(halterCalls, 1);
    EXPECT_EQ(laterCalls, 0);
    halt = false;
    c.Tick();
    // Clearing the flag lets ticking resume. The count is 1 and not 2, so the Initialize that was
    // skipped is not made up for.
    EXPECT_EQ(laterCalls, 1);
}
}  // namespace
