// The order a container starts its services in: binding order, each service after the
// bindings of its own container it needs; every lifecycle step follows it; a cycle among the
// needs fails the start before anything is built.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/di/Container.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// The hooks of the services below append "Class.step" lines here, and the tests read them back.
// The whole file shares it, so the fixtures clear it in SetUp, and a test clears it again where
// earlier steps would blur what it checks.
std::vector<std::string> gJournal;

// A service that notes each lifecycle step under its class name.
struct Noted : Di::IInitializable, Di::ITickable, Di::ILateTickable, Di::IDisposable {
    void Initialize() override { Note("init"); }
    void Tick() override { Note("tick"); }
    void LateTick() override { Note("late"); }
    void Dispose() override { Note("dispose"); }
    // typeid on a reference to a polymorphic object gives the object's real class, so one
    // implementation serves all the services: Note("init") on a Wallet writes "Wallet.init".
    // Called from Noted's own constructor it would write Noted instead, because the derived part
    // does not exist yet.
    void Note(const char* step) const {
        const Noted& self = *this;
        gJournal.push_back(Engine::ShortTypeName(std::type_index(typeid(self))) + "." + step);
    }
};

struct Wallet : Noted {};
// Deps tells the container by type what the constructor takes: Deps<Wallet> goes with
// shared_ptr<Wallet>. Change the two together.
struct RewardLedger : Noted {
    using Deps = Di::Deps<Wallet>;
    explicit RewardLedger(std::shared_ptr<Wallet>) {}
};
struct OrderBoard : Noted {
    using Deps = Di::Deps<RewardLedger>;
    explicit OrderBoard(std::shared_ptr<RewardLedger>) {}
};
struct Shop : Noted {
    using Deps = Di::Deps<Wallet>;
    explicit Shop(std::shared_ptr<Wallet>) {}
};
// What it needs comes through Construct.
struct TabManager : Noted {
    // There is no Deps here: the need is read from this parameter list, so a changed parameter can
    // change the start order.
    void Construct(std::shared_ptr<Wallet>) {}
};

// No hooks: EnergyBar is eager, EnergyRegen lazy.
struct EnergyRegen {
    using Deps = Di::Deps<Wallet>;
    explicit EnergyRegen(std::shared_ptr<Wallet>) {}
};
// EnergyBar reaches Wallet through EnergyRegen alone, so Wallet comes first just when the ordering
// looks through a binding that the start does not list itself.
struct EnergyBar {
    using Deps = Di::Deps<EnergyRegen>;
    explicit EnergyBar(std::shared_ptr<EnergyRegen>) {}
};

struct IRewardGranter {
    virtual ~IRewardGranter() = default;
};
// Interfaces names the contract the class is also bound under. Without it, neither RewardQueue's
// list nor a request for an IRewardGranter by id would find this kind of service.
struct CoinGranter : Noted, IRewardGranter {
    using Interfaces = Di::Interfaces<IRewardGranter>;
};
struct GemGranter : Noted, IRewardGranter {
    using Interfaces = Di::Interfaces<IRewardGranter>;
};
struct RewardQueue : Noted {
    using Deps = Di::Deps<Di::All<IRewardGranter>>;
    explicit RewardQueue(Di::All<IRewardGranter>) {}
};
struct ShrineReward : Noted {
    using Deps = Di::Deps<Di::WithId<IRewardGranter, "Shrine">>;
    explicit ShrineReward(Di::WithId<IRewardGranter, "Shrine">) {}
};

struct IHintSource {
    virtual ~IHintSource() = default;
};
struct TaskHints : Noted, IHintSource {
    using Interfaces = Di::Interfaces<IHintSource>;
};
struct HintService : Noted {
    using Deps = Di::Deps<Di::Optional<IHintSource>>;
    explicit HintService(Di::Optional<IHintSource>) {}
};

// The signature matches the bind fields of the case structs, so Hooked<Wallet> can stand in a
// table row where other rows have a lambda.
template <class T>
void Hooked(Di::Container& c) {
    c.BindInterfacesAndSelfTo<T>();
}
void Nothing(Di::Container&) {}

struct OrderCase {
    const char* name;
    void (*bindParent)(Di::Container&);
    // A plain function pointer is enough because the lambdas in the table capture nothing and so
    // convert to one.
    void (*bindChild)(Di::Container&);
    std::vector<std::string> startOrder;  // of the child, which starts after its parent
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in a
// failure; without it the struct would be shown as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class StartOrders : public testing::TestWithParam<OrderCase> {
protected:
    void SetUp() override { gJournal.clear(); }
};

TEST_P(StartOrders, ServicesStartAfterWhatTheyNeedInTheirContainer) {
    // The parent is declared first so that it is destroyed last: the child was given a pointer to
    // it.
    Di::Container preload("Preload");
    Di::Container game("GameStart", &preload);
    GetParam().bindParent(preload);
    GetParam().bindChild(game);
    preload.Start();
    // Drops what the parent's own start wrote. In ADependencyInTheParent that is "Wallet.init",
    // which the expected list, made from the child's names, does not hold.
    gJournal.clear();
    game.Start();
    EXPECT_THAT(game.StartOrder(), ElementsAreArray(GetParam().startOrder));
    // Initialize follows the start order (the services without hooks aside).
    std::vector<std::string> initialised;
    // EnergyBar has no Initialize, so {"Wallet", "EnergyBar"} becomes {"Wallet.init"}. Another
    // service without hooks in a row's start order would need the same exception.
    for (const auto& name : GetParam().startOrder)
        if (name != "EnergyBar") initialised.push_back(name + ".init");
    EXPECT_THAT(gJournal, ElementsAreArray(initialised));
}

// Legend: what the parent and the child container bind, in binding order, and the order the
// child starts its services in.
INSTANTIATE_TEST_SUITE_P(
    Bindings, StartOrders,
    testing::Values(OrderCase{"AlreadyInDependencyOrder",
                              Nothing,
                              [](Di::Container& c) {
                                  Hooked<Wallet>(c);
                                  Hooked<RewardLedger>(c);
                                  Hooked<OrderBoard>(c);
                              },
                              {"Wallet", "RewardLedger", "OrderBoard"}},
                    OrderCase{"DependenciesBoundLater",
                              Nothing,
                              [](Di::Container& c) {
                                  Hooked<OrderBoard>(c);
                                  Hooked<RewardLedger>(c);
                                  Hooked<Wallet>(c);
                              },
                              {"Wallet", "RewardLedger", "OrderBoard"}},
                    // EnergyBar (eager) -> EnergyRegen (lazy, not started itself) -> Wallet (hooked).
                    OrderCase{"ThroughALazyBinding",
                              Nothing,
                              [](Di::Container& c) {
                                  c.Bind<EnergyBar>().NonLazy();
                                  c.Bind<EnergyRegen>();
                                  Hooked<Wallet>(c);
                              },
                              {"Wallet", "EnergyBar"}},
                    OrderCase{"ConstructParameters",
                              Nothing,
                              [](Di::Container& c) {
                                  Hooked<TabManager>(c);
                                  Hooked<Wallet>(c);
                              },
                              {"Wallet", "TabManager"}},
                    OrderCase{"EveryBindingOfAList",
                              Nothing,
                              [](Di::Container& c) {
                                  // RewardQueue pulls its whole list ahead of itself, CoinGranter
                                  // and then GemGranter. Wallet was bound before GemGranter, but
                                  // nothing here needs it, so it waits for its own turn after the
                                  // queue.
                                  Hooked<RewardQueue>(c);
                                  Hooked<CoinGranter>(c);
                                  Hooked<Wallet>(c);
                                  Hooked<GemGranter>(c);
                              },
                              {"CoinGranter", "GemGranter", "RewardQueue", "Wallet"}},
                    OrderCase{"TheBindingWithTheIdAskedFor",
                              Nothing,
                              [](Di::Container& c) {
                                  Hooked<ShrineReward>(c);
                                  Hooked<CoinGranter>(c);
                                  // The id makes this binding the one ShrineReward asks for, so
                                  // GemGranter moves from last to first while CoinGranter, which
                                  // serves the same contract, stays behind.
                                  c.BindInterfacesAndSelfTo<GemGranter>().WithId("Shrine");
                              },
                              {"GemGranter", "ShrineReward", "CoinGranter"}},
                    OrderCase{"AnOptionalDependencyThatIsBound",
                              Nothing,
                              [](Di::Container& c) {
                                  Hooked<HintService>(c);
                                  Hooked<Wallet>(c);
                                  Hooked<TaskHints>(c);
                              },
                              {"TaskHints", "HintService", "Wallet"}},
                    OrderCase{"AnOptionalDependencyThatIsNot",
                              Nothing,
                              [](Di::Container& c) {
                                  Hooked<HintService>(c);
                                  Hooked<Wallet>(c);
                              },
                              {"HintService", "Wallet"}},
                    // Services that need nothing of each other keep their binding order around a pulled one.
                    OrderCase{"TiesKeepBindingOrder",
                              Nothing,
                              [](Di::Container& c) {
                                  // GemGranter needs nothing and goes first. OrderBoard then pulls
                                  // Wallet and RewardLedger in before itself, CoinGranter takes
                                  // its turn, and the last two bindings are already placed.
                                  Hooked<GemGranter>(c);
                                  Hooked<OrderBoard>(c);
                                  Hooked<CoinGranter>(c);
                                  Hooked<RewardLedger>(c);
                                  Hooked<Wallet>(c);
                              },
                              {"GemGranter", "Wallet", "RewardLedger", "OrderBoard", "CoinGranter"}},
                    OrderCase{"ASharedDependencyStartsOnceBeforeTheFirst",
                              Nothing,
                              [](Di::Container& c) {
                                  Hooked<Shop>(c);
                                  Hooked<RewardLedger>(c);
                                  Hooked<Wallet>(c);
                              },
                              {"Wallet", "Shop", "RewardLedger"}},
                    // The parent has started before; only the child's own bindings are ordered.
                    OrderCase{"ADependencyInTheParent",
                              Hooked<Wallet>,
                              [](Di::Container& c) {
                                  // Wallet is found in the parent, so it gets no entry in the
                                  // child's order and the two services stay as bound.
                                  Hooked<RewardLedger>(c);
                                  Hooked<Shop>(c);
                              },
                              {"RewardLedger", "Shop"}},
                    OrderCase{"AChildBindingThatHidesTheParents",
                              Hooked<Wallet>,
                              [](Di::Container& c) {
                                  // The nearer binding answers the need, so the child's own Wallet
                                  // is ordered ahead of RewardLedger even though the parent has
                                  // already started one.
                                  Hooked<RewardLedger>(c);
                                  Hooked<Wallet>(c);
                              },
                              {"Wallet", "RewardLedger"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class StartOrder : public testing::Test {
protected:
    void SetUp() override {
        gJournal.clear();
        // The switch is static and outlasts the fixture object, so TearDown has to turn it back
        // for the tests that run later.
        Engine::Log::SetQuiet(true);
    }
    void TearDown() override { Engine::Log::SetQuiet(false); }
};

TEST_F(StartOrder, TickLateTickAndDisposeFollowIt) {
    {
        Di::Container c("GameStart");
        Hooked<OrderBoard>(c);
        Hooked<RewardLedger>(c);
        Hooked<Wallet>(c);
        c.Start();
        c.Tick();
        c.LateTick();
        // Drops the init lines and the first round of ticks, so the list below covers one later
        // round and the disposal.
        gJournal.clear();
        c.Tick();
        c.LateTick();
        c.Dispose();
    }
    // Read after the block has closed, so the container's destruction counts too: a second dispose
    // on top of the explicit one would add lines and fail the match.
    EXPECT_THAT(gJournal,
                ElementsAre("Wallet.tick", "RewardLedger.tick", "OrderBoard.tick", "Wallet.late", "RewardLedger.late",
                            "OrderBoard.late", "Wallet.dispose", "RewardLedger.dispose", "OrderBoard.dispose"));
}

TEST_F(StartOrder, NamesEachServiceOnceAndOnlyWhatTheStartBuilt) {
    Di::Container c("GameStart");
    EXPECT_THAT(c.StartOrder(), IsEmpty());
    // Two bindings now lead to one object. It must appear once in the order and be initialised
    // once, not once per binding.
    c.Bind<Di::IInitializable>().To<Wallet>().FromResolve();  // the same Wallet again
    Hooked<Wallet>(c);
    c.Bind<Shop>();  // lazy: not started
    c.Start();
    // Building Shop after the start changes neither list: the start order does not grow, and no
    // "Shop.init" is written.
    c.Resolve<Shop>();
    EXPECT_THAT(c.StartOrder(), ElementsAre("Wallet"));
    EXPECT_THAT(gJournal, ElementsAre("Wallet.init"));
}

// ---- cycles -------------------------------------------------------------------------------

int gBuilt = 0;

// Kiln and Furnace name each other, so one has to be declared ahead. Deps and the shared_ptr
// parameter only name the type, which an incomplete type allows.
struct Furnace;
struct Kiln : Noted {
    using Deps = Di::Deps<Furnace>;
    explicit Kiln(std::shared_ptr<Furnace>) { ++gBuilt; }
};
// The way back to Kiln runs through Construct, while Kiln's need is in its Deps. The loop shows
// only when both kinds of need are followed together.
struct Furnace : Noted {
    Furnace() { ++gBuilt; }
    void Construct(std::shared_ptr<Kiln>) {}
};
struct Bellows;
struct Forge : Noted {
    using Deps = Di::Deps<Bellows>;
    explicit Forge(std::shared_ptr<Bellows>) { ++gBuilt; }
};
// The optional need closes the loop because Forge is bound in this case. With Forge unbound it
// would have nothing to lead to.
struct Bellows {
    using Deps = Di::Deps<Di::Optional<Forge>>;
    explicit Bellows(Di::Optional<Forge>) { ++gBuilt; }
};
struct IHearth {
    virtual ~IHearth() = default;
};
// Hearth serves IHearth and asks for all the IHearth bindings, so the list it needs contains
// Hearth itself.
struct Hearth : Noted, IHearth {
    using Interfaces = Di::Interfaces<IHearth>;
    using Deps = Di::Deps<Di::All<IHearth>>;
    explicit Hearth(Di::All<IHearth>) { ++gBuilt; }
};

struct CycleCase {
    const char* name;
    void (*bind)(Di::Container&);
    // Compared as a whole: the path repeats its first class at the end, and the container's name
    // follows.
    const char* message;
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

// StartOrder brings the cleared journal and the quiet log, and WithParamInterface brings the row.
// TestWithParam would not do here, as it would add a second testing::Test base.
class Cycles : public StartOrder, public testing::WithParamInterface<CycleCase> {};

TEST_P(Cycles, FailTheStartBeforeAnythingIsBuilt) {
    // The fixture clears the journal but not this counter, which would otherwise carry over from
    // an earlier test.
    gBuilt = 0;
    {
        Di::Container c("GameStart");
        // Wallet is outside the cycle and bound first, so a start that built services as it went
        // would write "Wallet.init" before it met the cycle.
        Hooked<Wallet>(c);
        GetParam().bind(c);
        EXPECT_THAT([&] { c.Start(); }, testing::ThrowsMessage<Di::ResolveError>(testing::StrEq(GetParam().message)));
        EXPECT_EQ(gBuilt, 0);
        EXPECT_THAT(c.StartOrder(), IsEmpty());
    }
    // Checked once the container is gone, so a dispose made by its destructor would be caught as
    // well.
    EXPECT_THAT(gJournal, IsEmpty()) << "nothing initialised, nothing disposed";
}

// Legend: the bindings after a hooked Wallet, and the start's error.
INSTANTIATE_TEST_SUITE_P(Bindings, Cycles,
                         testing::Values(CycleCase{"TwoServices",
                                                   [](Di::Container& c) {
                                                       Hooked<Kiln>(c);
                                                       Hooked<Furnace>(c);
                                                   },
                                                   "cycle: Kiln -> Furnace -> Kiln (in GameStart)"},
                                         CycleCase{"ThroughALazyBindingAndAnOptionalNeed",
                                                   [](Di::Container& c) {
                                                       Hooked<Forge>(c);
                                                       c.Bind<Bellows>();
                                                   },
                                                   "cycle: Forge -> Bellows -> Forge (in GameStart)"},
                                         CycleCase{"AListThatHoldsItsOwner", Hooked<Hearth>,
                                                   "cycle: Hearth -> Hearth (in GameStart)"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
