// Signals known by their C++ type: classes that read alike are separate channels, one class is
// declared once per bus (and once per id), messages carry the readable class name, and a use of
// an undeclared signal names the signal, the container and who used it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/di/Container.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace Pebblefen::Merge {
struct MergeGrid {
    struct GridUpdatedSignal {
        int cell = 0;
    };
};
}  // namespace Pebblefen::Merge

// Another class of the same unqualified name.
namespace Pebblefen::Orders {
struct MergeGrid {
    struct GridUpdatedSignal {};
};
}  // namespace Pebblefen::Orders

namespace {

using GridUpdated = Pebblefen::Merge::MergeGrid::GridUpdatedSignal;
using OtherGridUpdated = Pebblefen::Orders::MergeGrid::GridUpdatedSignal;

struct TaskCompletedSignal {};

class SignalTypes : public testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        hook_ = Engine::Log::Listen([this](const Engine::LogEntry& e) {
            if (e.level == Engine::LogLevel::Warning) warnings.push_back(e.message);
            if (e.level == Engine::LogLevel::Exception) exceptions.push_back(e.stackTrace + ": " + e.message);
        });
    }
    void TearDown() override { Engine::Log::SetQuiet(false); }

    Di::Container preload{"Preload"};
    Di::Container game{"GameStart", &preload};
    std::vector<std::string> heard;
    std::vector<std::string> warnings;
    std::vector<std::string> exceptions;

private:
    Engine::LogHook hook_;
};

TEST_F(SignalTypes, ClassesThatReadAlikeAreSeparateChannels) {
    preload.DeclareSignal<GridUpdated>();
    EXPECT_TRUE(game.Bus().IsDeclared<GridUpdated>());
    EXPECT_FALSE(game.Bus().IsDeclared<OtherGridUpdated>());
    EXPECT_THROW(game.Bus().Fire(OtherGridUpdated{}), Di::SignalError);

    game.DeclareSignal<OtherGridUpdated>().OptionalSubscriber();
    auto sub =
        game.Bus().Subscribe<GridUpdated>([&](const GridUpdated& s) { heard.push_back(std::to_string(s.cell)); });
    game.Bus().Fire(OtherGridUpdated{});
    preload.Bus().Fire(GridUpdated{7});
    EXPECT_THAT(heard, ElementsAre("7"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SignalTypes, AClassIsDeclaredOncePerBusAndId) {
    preload.DeclareSignal<GridUpdated>();
    EXPECT_THAT([&] { preload.DeclareSignal<GridUpdated>(); },
                testing::ThrowsMessage<Di::SignalError>(testing::StrEq(
                    "Signal Pebblefen::Merge::MergeGrid::GridUpdatedSignal is declared twice in Preload")));
    // With an id, or lower down, it is another declaration.
    preload.DeclareSignal<GridUpdated>("Storage");
    game.DeclareSignal<GridUpdated>();
    EXPECT_TRUE(preload.Bus().IsDeclared<GridUpdated>("Storage"));
    EXPECT_FALSE(preload.Bus().IsDeclared<GridUpdated>("Inventory"));
}

TEST_F(SignalTypes, MessagesCarryTheReadableClassName) {
    preload.DeclareSignal<GridUpdated>();
    preload.DeclareSignal<TaskCompletedSignal>("Cafe");
    game.Bus().Fire(GridUpdated{});
    game.Bus().FireId("Cafe", TaskCompletedSignal{});
    EXPECT_THAT(
        warnings,
        ElementsAre("Signal Pebblefen::Merge::MergeGrid::GridUpdatedSignal fired on GameStart with no subscribers",
                    "Signal TaskCompletedSignal \"Cafe\" fired on GameStart with no subscribers"));
}

// A service that listens from its start, as most do.
struct TaskList : Di::IInitializable {
    using Deps = Di::Deps<Di::SignalBus>;
    explicit TaskList(std::shared_ptr<Di::SignalBus> signals) : bus(std::move(signals)) {}
    void Initialize() override {
        sub = bus->Subscribe<TaskCompletedSignal>([] {});
    }
    std::shared_ptr<Di::SignalBus> bus;
    Di::Subscription sub;
};
// One that listens as soon as it is built.
struct GoalCard {
    using Deps = Di::Deps<Di::SignalBus>;
    explicit GoalCard(std::shared_ptr<Di::SignalBus> bus) : sub(bus->Subscribe<GridUpdated>([] {})) {}
    Di::Subscription sub;
};

TEST_F(SignalTypes, AListenerOfAnUndeclaredSignalFailsAtStartNamingTheSignalTheContainerAndItself) {
    game.BindInterfacesAndSelfTo<TaskList>().AsSingle();
    game.Start();
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_THAT(exceptions[0], HasSubstr("TaskList.Initialize in GameStart: Signal TaskCompletedSignal is not "
                                         "declared in GameStart (subscribed by TaskList)"));
    EXPECT_FALSE(game.Resolve<TaskList>()->sub.Active());

    // Declared by the scene above, the same service starts and listens.
    Di::Container other{"Island", &preload};
    preload.DeclareSignal<TaskCompletedSignal>();
    other.BindInterfacesAndSelfTo<TaskList>().AsSingle();
    other.Start();
    EXPECT_EQ(exceptions.size(), 1u);
    EXPECT_TRUE(other.Resolve<TaskList>()->sub.Active());
}

TEST_F(SignalTypes, AnUndeclaredUseNamesTheClassBeingBuiltOrTheOwner) {
    game.Bind<GoalCard>().AsSingle();
    EXPECT_THAT(
        [&] { (void)game.Resolve<GoalCard>(); },
        testing::ThrowsMessage<Di::SignalError>(testing::StrEq(
            "Signal Pebblefen::Merge::MergeGrid::GridUpdatedSignal is not declared in GameStart (subscribed by GoalCard)")));
    auto owner = std::make_shared<TaskList>(game.Resolve<Di::SignalBus>());
    EXPECT_THAT([&] { (void)game.Bus().Subscribe<TaskCompletedSignal>([] {}, owner); },
                testing::ThrowsMessage<Di::SignalError>(HasSubstr("(subscribed by TaskList)")));
    // Nobody known: the signal and the container.
    EXPECT_THAT([&] { game.Bus().Fire(TaskCompletedSignal{}); },
                testing::ThrowsMessage<Di::SignalError>(
                    testing::StrEq("Signal TaskCompletedSignal is not declared in GameStart")));
}

}  // namespace
