// The signal bus: declarations up the container chain, subscription handles and owners,
// delivery order and changes during delivery, ids, errors and warnings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

namespace {

// Exercises the signal bus that each container owns. A signal type is declared on a bus, handlers
// subscribe to it, and the returned handle ends the subscription when it is dropped. A parent and
// a child container show how declarations are looked up along the chain. Handlers add to a list
// and a log hook collects entries, so deliveries and warnings can be compared in order. Declaring
// comes first, since subscribing to or firing an undeclared signal throws.
struct TileUpdateSignal {
    int cell = 0;
};
// Carries no data, so it can be fired by type alone, as Fire<FinishedLoading>().
struct FinishedLoading {};
struct UserInterfaceSignal {
    std::string payload;
};

class Bus : public testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        // The handler writes to this fixture's log, so the hook is kept in a member and ends with
        // the fixture.
        hook_ = Engine::Log::Listen([this](const Engine::LogEntry& e) { log.push_back(e); });
    }
    void TearDown() override { Engine::Log::SetQuiet(false); }

    // Returns the messages of one level in the order they were logged.
    std::vector<std::string> Logged(Engine::LogLevel level) const {
        std::vector<std::string> out;
        for (auto& e : log)
            if (e.level == level) out.push_back(e.message);
        return out;
    }

    Di::Container parent{"Preload"};
    // Holds a pointer to parent and is therefore declared after it, so that it is destroyed first.
    Di::Container child{"GameStart", &parent};
    std::vector<std::string> heard;
    std::vector<Engine::LogEntry> log;

private:
    // Declared last, so it is destroyed before the log list that its handler writes to.
    Engine::LogHook hook_;
};

TEST_F(Bus, DeliversInSubscriptionOrderUntilTheHandleIsDropped) {
    auto& bus = parent.Bus();
    bus.DeclareSignal<TileUpdateSignal>();
    auto first = bus.Subscribe<TileUpdateSignal>(
        [&](const TileUpdateSignal& s) { heard.push_back("a" + std::to_string(s.cell)); });
    // A handler may leave out the signal parameter if it does not need the data.
    auto second = bus.Subscribe<TileUpdateSignal>([&] { heard.push_back("b"); });
    bus.Fire(TileUpdateSignal{3});
    first.Reset();
    {
        auto scoped = bus.Subscribe<TileUpdateSignal>([&] { heard.push_back("c"); });
        bus.Fire(TileUpdateSignal{4});
    }
    bus.Fire(TileUpdateSignal{5});
    // Signal 3 reaches a and b. With a dropped, signal 4 reaches b and the scoped c. Once the
    // scope has closed, signal 5 reaches b alone.
    EXPECT_THAT(heard, ElementsAre("a3", "b", "b", "c", "b"));
    EXPECT_FALSE(first.Active());
    EXPECT_TRUE(second.Active());
}

TEST_F(Bus, ChangesDuringDeliveryTakeEffectForLaterHandlersAndLaterDeliveries) {
    auto& bus = parent.Bus();
    bus.DeclareSignal<TileUpdateSignal>();
    // Declared before the handler that captures them by reference, because it changes both while
    // it runs.
    Di::Subscription victim, added;
    auto remover = bus.Subscribe<TileUpdateSignal>([&] {
        heard.push_back("remover");
        victim.Reset();
        // The check keeps the second firing from subscribing again, which would replace the handle
        // made by the first.
        if (!added.Active()) added = bus.Subscribe<TileUpdateSignal>([&] { heard.push_back("added"); });
    });
    victim = bus.Subscribe<TileUpdateSignal>([&] { heard.push_back("victim"); });
    bus.Fire(TileUpdateSignal{});
    // The victim is dropped before its turn and is skipped, while the new handler has to wait for
    // the next firing.
    EXPECT_THAT(heard, ElementsAre("remover"));
    bus.Fire(TileUpdateSignal{});
    EXPECT_THAT(heard, ElementsAre("remover", "remover", "added"));
}

TEST_F(Bus, HandlerMayDropItsOwnSubscriptionWhileRunning) {
    auto& bus = parent.Bus();
    bus.DeclareSignal<TileUpdateSignal>();
    Di::Subscription self;
    self = bus.Subscribe<TileUpdateSignal>([&] {
        heard.push_back("once");
        // Drops the handle of the handler that is still running; the current call finishes and the
        // second firing no longer reaches it.
        self.Reset();
    });
    bus.Fire(TileUpdateSignal{});
    bus.Fire(TileUpdateSignal{});
    EXPECT_THAT(heard, ElementsAre("once"));
}

TEST_F(Bus, OwnerLifetimeEndsTheSubscription) {
    auto& bus = parent.Bus();
    // Optional, because the last firing has no subscribers left and would otherwise log a warning.
    bus.DeclareSignal<TileUpdateSignal>().OptionalSubscriber();
    auto owner = std::make_shared<int>(0);
    // The weak pointer lets the bus watch the owner without keeping it alive.
    auto sub = bus.Subscribe<TileUpdateSignal>([&] { heard.push_back("owned"); }, std::weak_ptr<void>(owner));
    sub.Release();  // kept alive by the owner only
    bus.Fire(TileUpdateSignal{});
    owner.reset();
    bus.Fire(TileUpdateSignal{});
    EXPECT_THAT(heard, ElementsAre("owned"));
}

struct Listener : Engine::Component {};

TEST_F(Bus, DestroyedComponentIsNotCalledEvenBeforeItsMemoryGoes) {
    Engine::ManualClock clock;
    Engine::Runtime runtime(clock);
    auto& object = runtime.Scenes().CreateScene("S").CreateObject("L");
    auto& listener = object.AddComponent<Listener>();
    auto& bus = parent.Bus();
    bus.DeclareSignal<TileUpdateSignal>().OptionalSubscriber();
    // Tied to the component itself, this one ends as soon as the component is destroyed.
    auto byObject = bus.Subscribe<TileUpdateSignal>([&] { heard.push_back("object"); }, listener);
    // Tied to the lifetime token, this one lasts until the component is released, which happens in
    // the next frame.
    auto byToken = bus.Subscribe<TileUpdateSignal>([&] { heard.push_back("token"); }, listener.Lifetime());
    bus.Fire(TileUpdateSignal{});
    runtime.Destroy(object);
    bus.Fire(TileUpdateSignal{});  // same frame: the component is destroyed, not yet released
    // The first firing reaches both handlers; the second, after Destroy, reaches only the one tied
    // to the token.
    EXPECT_THAT(heard, ElementsAre("object", "token", "token"));
    runtime.RunFrame(0.1);
    bus.Fire(TileUpdateSignal{});
    EXPECT_THAT(heard, ElementsAre("object", "token", "token"));
    EXPECT_FALSE(byToken.Active());
}

TEST_F(Bus, UndeclaredSignalIsANamedError) {
    auto& bus = child.Bus();
    // The error names the bus that was fired on, although the declaration could also have come
    // from its parent.
    EXPECT_THAT([&] { bus.Fire(TileUpdateSignal{}); }, testing::ThrowsMessage<Di::SignalError>(testing::StrEq(
                                                           "Signal TileUpdateSignal is not declared in GameStart")));
    EXPECT_THAT([&] { (void)bus.Subscribe<TileUpdateSignal>([] {}); }, testing::Throws<Di::SignalError>());
    // The first declaration succeeds; the same signal declared again in the same container is
    // refused.
    parent.DeclareSignal<TileUpdateSignal>();
    EXPECT_THAT([&] { parent.DeclareSignal<TileUpdateSignal>(); },
                testing::ThrowsMessage<Di::SignalError>(HasSubstr("declared twice in Preload")));
}

TEST_F(Bus, FiringWithoutSubscribersWarnsUnlessOptional) {
    parent.DeclareSignal<FinishedLoading>();
    parent.DeclareSignal<TileUpdateSignal>().OptionalSubscriber();
    parent.Bus().Fire(TileUpdateSignal{});
    // Checked before the next firing, so the one warning below can come only from FinishedLoading.
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning).empty());
    parent.Bus().Fire<FinishedLoading>();
    EXPECT_THAT(Logged(Engine::LogLevel::Warning),
                ElementsAre("Signal FinishedLoading fired on Preload with no subscribers"));
}

TEST_F(Bus, EachIdIsASeparateChannel) {
    auto& bus = parent.Bus();
    for (const char* id : {"VisitIslandCommand", "FillOrderCommand"}) bus.DeclareSignal<UserInterfaceSignal>(id);
    auto visit = bus.SubscribeId<UserInterfaceSignal>(
        "VisitIslandCommand", [&](const UserInterfaceSignal& s) { heard.push_back("visit " + s.payload); });
    bus.FireId("VisitIslandCommand", UserInterfaceSignal{"2"});
    // Declared but without a subscriber of its own, so the handler for the other id must not hear
    // it.
    bus.FireId("FillOrderCommand", UserInterfaceSignal{"x"});
    EXPECT_THAT(heard, ElementsAre("visit 2"));
    // The signal was declared only with ids, so the channel without an id does not exist.
    EXPECT_THAT([&] { bus.Fire(UserInterfaceSignal{}); }, testing::Throws<Di::SignalError>());
    EXPECT_THAT(
        [&] { bus.FireId("ShowTravelView", UserInterfaceSignal{}); },
        testing::ThrowsMessage<Di::SignalError>(HasSubstr("UserInterfaceSignal \"ShowTravelView\" is not declared")));
}

TEST_F(Bus, ThrowingHandlerIsLoggedAndDeliveryGoesOn) {
    auto& bus = parent.Bus();
    bus.DeclareSignal<TileUpdateSignal>();
    // Subscribed first, so the good handler runs only if delivery continues past the exception.
    auto bad = bus.Subscribe<TileUpdateSignal>([] { throw std::runtime_error("handler broke"); });
    auto good = bus.Subscribe<TileUpdateSignal>([&] { heard.push_back("good"); });
    bus.Fire(TileUpdateSignal{});
    EXPECT_THAT(heard, ElementsAre("good"));
    auto exceptions = Logged(Engine::LogLevel::Exception);
    // An assertion, because the next line reads element 0.
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_THAT(exceptions[0], HasSubstr("handler broke"));
}

TEST_F(Bus, EachContainerBindsItsOwnBus) {
    EXPECT_EQ(parent.Resolve<Di::SignalBus>().get(), &parent.Bus());
    // The child resolves its own bus, not the one bound in its parent.
    EXPECT_EQ(child.Resolve<Di::SignalBus>().get(), &child.Bus());
    EXPECT_EQ(child.Bus().Parent(), &parent.Bus());
}

TEST_F(Bus, ChildSubscriberHearsParentDeclaredSignalFiredOnEitherBus) {
    parent.DeclareSignal<TileUpdateSignal>();
    auto sub = child.Bus().Subscribe<TileUpdateSignal>(
        [&](const TileUpdateSignal& s) { heard.push_back(std::to_string(s.cell)); });
    parent.Bus().Fire(TileUpdateSignal{1});
    child.Bus().Fire(TileUpdateSignal{2});
    // One subscription on the child hears both firings, each exactly once.
    EXPECT_THAT(heard, ElementsAre("1", "2"));
    // Declared lower down, a signal is unknown above.
    child.DeclareSignal<FinishedLoading>();
    EXPECT_TRUE(child.Bus().IsDeclared<FinishedLoading>());
    EXPECT_FALSE(parent.Bus().IsDeclared<FinishedLoading>());
}

TEST_F(Bus, ListsItsOwnDeclarationsWithTheirIdsAndOptions) {
    parent.DeclareSignal<TileUpdateSignal>().OptionalSubscriber();
    child.DeclareSignal<UserInterfaceSignal>("VisitIslandCommand");
    child.DeclareSignal<FinishedLoading>();
    // Turns each declaration into its short name, its id if it has one, and "silent" or
    // "reported".
    auto listed = [](const Di::SignalBus& bus) {
        std::vector<std::string> out;
        for (const auto& d : bus.Declarations()) {
            // Keeps only the text after the last "::", so that a namespace in the name does not
            // matter; a name without one is used whole.
            const auto at = d.name.rfind("::");
            out.push_back((at == std::string::npos ? d.name : d.name.substr(at + 2)) +
                          (d.id.empty() ? "" : " " + d.id) + (d.optionalSubscriber ? " silent" : " reported"));
        }
        return out;
    };
    EXPECT_THAT(listed(parent.Bus()), ElementsAre("TileUpdateSignal silent"));
    EXPECT_THAT(listed(child.Bus()),
                UnorderedElementsAre("UserInterfaceSignal VisitIslandCommand reported", "FinishedLoading reported"));
}

TEST_F(Bus, FiringOffTheMainThreadIsRefused) {
    parent.DeclareSignal<TileUpdateSignal>().OptionalSubscriber();
    bool refused = false;
    std::thread worker([&] {
        // Caught inside the thread, because an exception that leaves a thread's function ends the
        // program.
        try {
            parent.Bus().Fire(TileUpdateSignal{});
        } catch (const Di::SignalError&) {
            refused = true;
        }
    });
    // Joining first makes the write to refused visible here, so it can be read without a lock.
    worker.join();
    EXPECT_TRUE(refused);
}

TEST_F(Bus, SubscriptionMayOutliveItsBus) {
    Di::Subscription sub;
    {
        Di::Container scene("Island");
        scene.DeclareSignal<TileUpdateSignal>();
        sub = scene.Bus().Subscribe<TileUpdateSignal>([] {});
    }
    EXPECT_FALSE(sub.Active());
    // Resetting a handle whose bus is gone must do nothing harmful.
    sub.Reset();
}

struct SwapCostumeCommand {
    struct Signal {
        int costume = 0;
    };
    void Invoke(const Signal& s) { invoked.push_back(s.costume); }
    std::vector<int> invoked;
};

TEST_F(Bus, SignalRoutedToAServiceMethodRunsOncePerFiringOnTheSharedInstance) {
    parent.DeclareSignal<SwapCostumeCommand::Signal>();
    parent.Bind<SwapCostumeCommand>().NonLazy();
    // Routes the signal to the instance that the container shares, so the values can be read back
    // from the resolved service.
    parent.BindSignal<SwapCostumeCommand::Signal>().ToMethod(&SwapCostumeCommand::Invoke);
    parent.Start();
    // Fired on the child, the signal still reaches the method bound in the parent, and only once.
    child.Bus().Fire(SwapCostumeCommand::Signal{4});
    parent.Bus().Fire(SwapCostumeCommand::Signal{5});
    EXPECT_THAT(parent.Resolve<SwapCostumeCommand>()->invoked, ElementsAre(4, 5));
    parent.Dispose();
    parent.Bus().Fire(SwapCostumeCommand::Signal{6});
    // Dispose has ended the routing, so 6 is not recorded, although the same service can still be
    // resolved.
    EXPECT_THAT(parent.Resolve<SwapCostumeCommand>()->invoked, ElementsAre(4, 5));
}

}  // namespace
