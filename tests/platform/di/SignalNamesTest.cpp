// Signals known by their readable class names: declared by name before their classes exist,
// then carried for the class of that name; one class per name on a bus.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/di/Container.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace Pebblefen::Merge {
namespace {
// Signals declared by string use "MergeGrid::GridUpdatedSignal" for this one: the enclosing class
// is part of the name, the namespaces, named or anonymous, are not.
struct MergeGrid {
    struct GridUpdatedSignal {
        int cell = 0;
    };
};
}  // namespace
}  // namespace Pebblefen::Merge

// Another class that reads the same: "MergeGrid::GridUpdatedSignal".
namespace Pebblefen::Orders {
namespace {
struct MergeGrid {
    struct GridUpdatedSignal {};
};
}  // namespace
}  // namespace Pebblefen::Orders

namespace Pebblefen {
namespace {
// Declared only under ids in these tests, so one class serves several commands and the id tells
// them apart.
struct UserInterfaceSignal {
    std::string command;
};
}  // namespace
}  // namespace Pebblefen

namespace {

using GridUpdated = Pebblefen::Merge::MergeGrid::GridUpdatedSignal;
using OtherGridUpdated = Pebblefen::Orders::MergeGrid::GridUpdatedSignal;
using Pebblefen::UserInterfaceSignal;

// Two linked buses: game has preload as its parent, so what is declared on preload's bus also
// counts as declared on game's, but not the other way round.
class SignalNames : public testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        // Keeps warnings alone, so a test can check both that an unheard signal was reported and
        // that one was not.
        hook_ = Engine::Log::Listen([this](const Engine::LogEntry& e) {
            if (e.level == Engine::LogLevel::Warning) warnings.push_back(e.message);
        });
    }
    void TearDown() override { Engine::Log::SetQuiet(false); }

    Di::Container preload{"Preload"};
    Di::Container game{"GameStart", &preload};
    std::vector<std::string> heard;
    std::vector<std::string> warnings;

private:
    // Last member, so it is destroyed first, while the vector its listener writes to still exists.
    Engine::LogHook hook_;
};

TEST_F(SignalNames, DeclaredByNameCarriesTheClassOfThatNameToChildScenes) {
    preload.Bus().DeclareSignal("MergeGrid::GridUpdatedSignal");
    EXPECT_TRUE(game.Bus().IsDeclared<GridUpdated>());
    // Subscribing by type finds the declaration that was made by string on the parent bus.
    auto sub = game.Bus().Subscribe<GridUpdated>([&](const GridUpdated& s) { heard.push_back(std::to_string(s.cell)); });
    // Fired on the parent and heard through the child's bus; the next is fired on the child
    // itself. Both reach the one handler in firing order, hence "7" then "8".
    preload.Bus().Fire(GridUpdated{7});
    game.Bus().Fire(GridUpdated{8});
    EXPECT_THAT(heard, ElementsAre("7", "8"));
    // Declared lower down, a name is unknown above.
    game.Bus().DeclareSignal("TaskMarker::TaskCompletedSignal");
    EXPECT_TRUE(game.Bus().IsDeclared("TaskMarker::TaskCompletedSignal"));
    EXPECT_FALSE(preload.Bus().IsDeclared("TaskMarker::TaskCompletedSignal"));
}

TEST_F(SignalNames, OptionsApplyToDeclarationsByName) {
    preload.Bus().DeclareSignal("MergeGrid::GridUpdatedSignal").OptionalSubscriber();
    // Declared without OptionalSubscriber, in contrast to the line above, so firing it unheard
    // gives a warning.
    preload.Bus().DeclareSignal("UserInterfaceSignal", "FillOrderCommand");
    game.Bus().Fire(GridUpdated{});
    EXPECT_TRUE(warnings.empty());
    game.Bus().FireId("FillOrderCommand", UserInterfaceSignal{});
    // The message names GameStart, where the signal was fired, not Preload, where it was declared.
    EXPECT_THAT(warnings, ElementsAre("Signal UserInterfaceSignal \"FillOrderCommand\" fired on GameStart with no subscribers"));
}

TEST_F(SignalNames, EachIdDeclaredByNameIsASeparateChannel) {
    // The same name goes twice on one bus without an error because the ids differ.
    for (const char* id : {"VisitIslandCommand", "FillOrderCommand"}) preload.Bus().DeclareSignal("UserInterfaceSignal", id);
    auto visit = game.Bus().SubscribeId<UserInterfaceSignal>(
        "VisitIslandCommand", [&](const UserInterfaceSignal& s) { heard.push_back("visit " + s.command); });
    game.Bus().FireId("FillOrderCommand", UserInterfaceSignal{"fill"});
    game.Bus().FireId("VisitIslandCommand", UserInterfaceSignal{"visit"});
    // The first word comes from the handler, the second from the command field. A leak between ids
    // would put "visit fill" in front.
    EXPECT_THAT(heard, ElementsAre("visit visit"));
    EXPECT_TRUE(preload.Bus().IsDeclared("UserInterfaceSignal", "VisitIslandCommand"));
    EXPECT_FALSE(preload.Bus().IsDeclared("UserInterfaceSignal"));
    // Declarations with an id do not stand in for one without, so a plain Fire finds nothing
    // declared.
    EXPECT_THROW(game.Bus().Fire(UserInterfaceSignal{}), Di::SignalError);
}

TEST_F(SignalNames, AnotherClassOfTheSameNameIsRefusedNamingBoth) {
    preload.Bus().DeclareSignal("MergeGrid::GridUpdatedSignal").OptionalSubscriber();
    game.Bus().Fire(GridUpdated{});  // the first typed use fixes the class
    auto bothNamed = AllOf(HasSubstr("Signal MergeGrid::GridUpdatedSignal on the bus of GameStart carries "
                                     "Pebblefen::Merge::(anonymous namespace)::MergeGrid::GridUpdatedSignal"),
                           HasSubstr("not Pebblefen::Orders::(anonymous namespace)::MergeGrid::GridUpdatedSignal"));
    EXPECT_THAT([&] { game.Bus().Fire(OtherGridUpdated{}); }, testing::ThrowsMessage<Di::SignalError>(bothNamed));
    // Subscribing is checked against the fixed class just as firing is.
    EXPECT_THAT([&] { (void)game.Bus().Subscribe<OtherGridUpdated>([] {}); }, testing::Throws<Di::SignalError>());
    // A typed declaration fixes the class at once.
    game.DeclareSignal<OtherGridUpdated>();
    // GameStart's own declaration now answers before Preload's, so the class that fired without
    // trouble at the start of this test is refused here.
    EXPECT_THROW((void)game.Bus().Subscribe<GridUpdated>([] {}), Di::SignalError);
}

TEST_F(SignalNames, ANameIsDeclaredOncePerBusTypedOrNot) {
    preload.DeclareSignal<GridUpdated>();
    // The typed declaration already took the readable name, so the string form collides with it.
    EXPECT_THAT([&] { preload.Bus().DeclareSignal("MergeGrid::GridUpdatedSignal"); },
                testing::ThrowsMessage<Di::SignalError>(
                    testing::StrEq("Signal MergeGrid::GridUpdatedSignal is declared twice in Preload")));
    EXPECT_THROW(preload.Bus().DeclareSignal(""), Di::SignalError);
    // The same name with an id, or lower down, is another declaration.
    preload.Bus().DeclareSignal("MergeGrid::GridUpdatedSignal", "Storage");
    // No expectation follows: the test passes as long as this declaration and the one before it do
    // not throw.
    game.Bus().DeclareSignal("MergeGrid::GridUpdatedSignal");
}

}  // namespace
