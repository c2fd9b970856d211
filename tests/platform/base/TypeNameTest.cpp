#include "platform/base/TypeName.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace Pebblefen {
struct SwapCostumeCommand {
    struct Signal {};
};
template <class T>
struct Box {};
}  // namespace Pebblefen

namespace {
struct Local {};
}  // namespace

// Stand-ins placed as the game places its classes.
namespace Tesk::Core::Views {
struct QuestionPopupView {
    struct ShowSignal {};
};
}  // namespace Tesk::Core::Views
namespace Pebblefen::Scripts::Social {
struct Social {
    struct InitializeSignal {};
};
namespace {
struct SocialFeed {
    struct ShowFeedViewSignal {};
};
}  // namespace
}  // namespace Pebblefen::Scripts::Social
namespace Pebblefen::Game {
struct WorldLoader {
    struct FinishedLoading {};
};
}  // namespace Pebblefen::Game
namespace Pebblefen::Orders {
struct OrderBoard {
    struct Data {
        struct Row {};
    };
};
}  // namespace Pebblefen::Orders
namespace Brannic {
struct Data {};
}  // namespace Brannic

TEST(TypeName, DropsNamespacesAndKeepsEnclosingClasses) {
    EXPECT_EQ(Engine::TypeName<Pebblefen::SwapCostumeCommand>(), "SwapCostumeCommand");
    EXPECT_EQ(Engine::TypeName<Pebblefen::SwapCostumeCommand::Signal>(), "SwapCostumeCommand::Signal");
    EXPECT_EQ(Engine::TypeName<Pebblefen::Box<Pebblefen::SwapCostumeCommand::Signal>>(), "Box<SwapCostumeCommand::Signal>");
    EXPECT_EQ(Engine::TypeName<Local>(), "Local");
    EXPECT_EQ(Engine::TypeName<int>(), "int");
}

struct NameCase {
    const char* label;
    std::string actual;
    const char* expected;
};

class TypeNameOfGameClass : public testing::TestWithParam<NameCase> {};

TEST_P(TypeNameOfGameClass, IsThePlainQualifiedClassName) {
    EXPECT_EQ(GetParam().actual, GetParam().expected);
}

// label, the readable name of the type, the name the game writes for it
INSTANTIATE_TEST_SUITE_P(
    Names, TypeNameOfGameClass,
    testing::Values(
        NameCase{"FrameworkNamespaces", Engine::TypeName<Tesk::Core::Views::QuestionPopupView::ShowSignal>(),
                 "QuestionPopupView::ShowSignal"},
        NameCase{"GameNamespace", Engine::TypeName<Pebblefen::Game::WorldLoader::FinishedLoading>(),
                 "WorldLoader::FinishedLoading"},
        NameCase{"ClassNamedAfterItsNamespace", Engine::TypeName<Pebblefen::Scripts::Social::Social::InitializeSignal>(),
                 "Social::InitializeSignal"},
        NameCase{"ThatClassItself", Engine::TypeName<Pebblefen::Scripts::Social::Social>(), "Social"},
        NameCase{"AnonymousInsideAGameNamespace",
                 Engine::TypeName<Pebblefen::Scripts::Social::SocialFeed::ShowFeedViewSignal>(),
                 "SocialFeed::ShowFeedViewSignal"},
        NameCase{"NestedClassNamedLikeANamespace", Engine::TypeName<Pebblefen::Orders::OrderBoard::Data::Row>(),
                 "OrderBoard::Data::Row"},
        NameCase{"UnknownNamespaceStays", Engine::TypeName<Brannic::Data>(), "Brannic::Data"},
        NameCase{"TemplateArguments",
                 Engine::TypeName<std::map<Pebblefen::Game::WorldLoader::FinishedLoading*, Tesk::Core::Views::QuestionPopupView>>(),
                 "map<WorldLoader::FinishedLoading*, QuestionPopupView, less<WorldLoader::FinishedLoading*>, "
                 "allocator<pair<WorldLoader::FinishedLoading* const, QuestionPopupView> > >"}),
    [](const testing::TestParamInfo<NameCase>& testInfo) { return std::string(testInfo.param.label); });
