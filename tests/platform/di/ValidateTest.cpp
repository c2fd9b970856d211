// Container::Validate: every dependency of every binding, lazy ones too, looked up without
// building anything, each problem named as the resolution would name it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/Factory.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// The classes below exist for their needs, not their behaviour: the tests bind them, call Validate
// without a Start and compare the problem texts. The unnamed namespace keeps IRewardGranter and
// HintService apart from the types of the same names in StartOrderTest.cpp.
struct ILedger {
    virtual ~ILedger() = default;
};
struct IRewardGranter {
    virtual ~IRewardGranter() = default;
    virtual void Grant() = 0;
};
struct Ledger : ILedger {};
struct Granter : IRewardGranter {
    void Grant() override {}
};
// Serves IRewardGranter but needs an ILedger itself, so binding it in place of Granter moves a
// missing dependency one level down.
struct LedgerGranter : IRewardGranter {
    using Deps = Di::Deps<ILedger>;
    explicit LedgerGranter(std::shared_ptr<ILedger>) {}
    void Grant() override {}
};
struct OrderService {
    using Deps = Di::Deps<IRewardGranter>;
    explicit OrderService(std::shared_ptr<IRewardGranter>) {}
};
// Both needs put up with absence: the optional one may stay empty, and the list may have no
// entries. Neither is a problem to report.
struct HintService {
    using Deps = Di::Deps<Di::Optional<IRewardGranter>, Di::All<ILedger>>;
    HintService(Di::Optional<IRewardGranter>, Di::All<ILedger>) {}
};
struct ShrineService {
    using Deps = Di::Deps<Di::WithId<IRewardGranter, "Shrine">>;
    explicit ShrineService(Di::WithId<IRewardGranter, "Shrine">) {}
};
// Named asks for a plain value by its type and a name, which is why the messages speak of "int
// saveSlot" and of a value, not of a service.
struct SlotService {
    using Deps = Di::Deps<Di::Named<int, "saveSlot">>;
    explicit SlotService(Di::Named<int, "saveSlot">) {}
};
// A scene component: its dependencies are its Construct's parameters.
struct OrderCardView : Engine::Component {
    // With neither parameter bound, the check reports IRewardGranter alone, since the other one is
    // optional.
    void Construct(std::shared_ptr<IRewardGranter>, Di::Optional<ILedger>) {}
};

struct CycleB;
struct CycleA {
    using Deps = Di::Deps<CycleB>;
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
// CycleB has no Deps and closes the loop through Construct, so the check has to follow both ways
// of stating a need.
struct CycleB {
    void Construct(std::shared_ptr<CycleA>) {}
};

struct Case {
    const char* name;
    void (*bindPreload)(Di::Container&);
    void (*bindGame)(Di::Container&);
    std::vector<std::string> problems;  // of the preload container's Validate, then the game's
};

void Nothing(Di::Container&) {}

class Validate : public testing::TestWithParam<Case> {};

TEST_P(Validate, FindsWhatAResolutionWouldMissWithoutBuildingAnything) {
    Di::Container preload("Preload");
    Di::Container game("GameStart", &preload);
    GetParam().bindPreload(preload);
    GetParam().bindGame(game);
    // The match below is ordered, so a row lists the parent's problems first. Each container
    // answers for its own bindings: in ADependencyBoundOnlyBelowTheService the one problem comes
    // from preload, although game does bind the contract.
    std::vector<std::string> problems = preload.Validate();
    for (auto& p : game.Validate()) problems.push_back(p);
    EXPECT_THAT(problems, ElementsAreArray(GetParam().problems));
}

// Legend: what the preload container (the parent) and the game container bind, and every
// problem their checks report, parent first.
INSTANTIATE_TEST_SUITE_P(
    Bindings, Validate,
    testing::Values(
        Case{"ALazyBindingMissingADependency",
             Nothing,
             [](Di::Container& c) { c.Bind<OrderService>(); },
             {"OrderService needs IRewardGranter: not bound in GameStart"}},
        Case{"ADependencyOfAnAncestor",
             [](Di::Container& c) { c.Bind<IRewardGranter>().To<Granter>(); },
             [](Di::Container& c) { c.Bind<OrderService>(); },
             {}},
        // A service resolves where it is bound: a child's binding does not serve the parent's.
        Case{"ADependencyBoundOnlyBelowTheService",
             [](Di::Container& c) { c.Bind<OrderService>(); },
             [](Di::Container& c) { c.Bind<IRewardGranter>().To<Granter>(); },
             {"OrderService needs IRewardGranter: not bound in Preload"}},
        Case{"TheDependenciesOfADependency",
             Nothing,
             [](Di::Container& c) {
                 c.Bind<OrderService>();
                 // This meets OrderService's need, so that one is not reported. The gap is in what
                 // LedgerGranter needs in turn.
                 c.Bind<IRewardGranter>().To<LedgerGranter>();
             },
             {"LedgerGranter needs ILedger: not bound in GameStart"}},
        Case{"OptionalAndListDependenciesMayBeMissing", Nothing, [](Di::Container& c) { c.Bind<HintService>(); }, {}},
        Case{"AnIdThatNothingCarries",
             Nothing,
             [](Di::Container& c) {
                 c.Bind<ShrineService>();
                 // Granter is bound without an id, so it does not answer the request for "Shrine".
                 // The message quotes the id to tell this from a contract that is not bound at
                 // all.
                 c.Bind<IRewardGranter>().To<Granter>();
             },
             {"ShrineService needs IRewardGranter \"Shrine\": not bound in GameStart"}},
        Case{"AnIdOfAnAncestor",
             [](Di::Container& c) { c.Bind<IRewardGranter>().To<Granter>().WithId("Shrine"); },
             [](Di::Container& c) { c.Bind<ShrineService>(); },
             {}},
        Case{"ANamedValueNobodyBound",
             Nothing,
             [](Di::Container& c) { c.Bind<SlotService>(); },
             {"SlotService needs int saveSlot: no value bound for it in GameStart"}},
        Case{"ANamedValueForAnotherClass",
             Nothing,
             [](Di::Container& c) {
                 c.Bind<SlotService>();
                 // The value has the right type and name but is bound for OrderService, so
                 // SlotService's request for "saveSlot" stays unanswered.
                 c.BindInstance(3).WhenInjectedInto<OrderService>("saveSlot");
             },
             {"SlotService needs int saveSlot: no value bound for it in GameStart"}},
        Case{"ANamedValueOfAnAncestor",
             [](Di::Container& c) { c.BindInstance(3).WhenInjectedInto<SlotService>("saveSlot"); },
             [](Di::Container& c) { c.Bind<SlotService>(); },
             {}},
        Case{"ASceneComponentsConstruct",
             Nothing,
             [](Di::Container& c) { c.Bind<OrderCardView>().FromComponentInScene(); },
             {"OrderCardView needs IRewardGranter: not bound in GameStart"}},
        Case{"AFactorysProducts",
             Nothing,
             [](Di::Container& c) { c.BindFactory<OrderService>(); },
             {"Di::Factory<OrderService> needs IRewardGranter: not bound in GameStart"}},
        Case{"ACycle",
             Nothing,
             [](Di::Container& c) {
                 // Both classes lie on the loop, yet it is reported once, with the path starting
                 // at the binding made first.
                 c.Bind<CycleA>();
                 c.Bind<CycleB>();
             },
             {"cycle: CycleA -> CycleB -> CycleA (in GameStart)"}},
        Case{"AContractNothingServes",
             Nothing,
             [](Di::Container& c) { c.Bind<IRewardGranter>(); },
             {"IRewardGranter: nothing serves it; bind it To<> a class or give it a source (in GameStart)"}},
        // A method or an instance builds out of the container's sight: nothing to look up.
        Case{"AMethodListsNothing",
             Nothing,
             [](Di::Container& c) {
                 // Running this lambda would ask for an IRewardGranter that is not bound, yet no
                 // problem is expected: the check neither calls the method nor holds
                 // OrderService's Deps against it.
                 c.Bind<OrderService>().FromMethod(
                     [](Di::Container& in) { return std::make_shared<OrderService>(in.Resolve<IRewardGranter>()); });
             },
             {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Validate, TwoBindingsForASingleRequestAreNamedWithBothServers) {
    Di::Container c("GameStart");
    c.Bind<OrderService>();
    c.Bind<IRewardGranter>().To<Granter>();
    c.Bind<IRewardGranter>().To<LedgerGranter>();
    // Meets LedgerGranter's own need, so the double binding is the one problem left. The message
    // names the two servers in binding order.
    c.Bind<ILedger>().To<Ledger>();
    EXPECT_THAT(c.Validate(), ElementsAre("OrderService needs IRewardGranter: bound 2 times in GameStart (Granter, "
                                          "LedgerGranter); ask for All<> or give the bindings ids"));
}

TEST(Validate, AProblemMetByManyBindingsIsReportedOnce) {
    Di::Container c("GameStart");
    c.Bind<OrderService>();
    // The id makes this a second binding of the same class with the same missing need. Both lead
    // to the same text, which must appear once.
    c.Bind<OrderService>().WithId("again");
    EXPECT_THAT(c.Validate(), ElementsAre("OrderService needs IRewardGranter: not bound in GameStart"));
}

TEST(Validate, AMessageIsTheOneTheResolutionThrows) {
    Di::Container preload("Preload");
    Di::Container game("GameStart", &preload);
    game.Bind<OrderService>();
    const auto problems = game.Validate();
    // An ASSERT and not an EXPECT, because problems[0] below would be out of range on an empty
    // list.
    ASSERT_EQ(problems.size(), 1u);
    try {
        game.Resolve<OrderService>();
        FAIL() << "expected an error";
    } catch (const Di::ResolveError& e) {
        // Ties the two texts together: wording changed in the check or in the resolution alone
        // fails here.
        EXPECT_EQ(problems[0], e.what());
    }
}

TEST(Validate, AnEmptyContainerIsFine) {
    Di::Container c("GameStart");
    EXPECT_THAT(c.Validate(), IsEmpty());
}

}  // namespace
