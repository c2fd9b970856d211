// Readable type names for messages: the demangled name as the code writes it, without the
// language's own qualifiers (std, its inline namespaces, anonymous namespaces).
#include "platform/base/TypeName.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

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

namespace Pebblefen::Scripts::Social {
namespace {
struct SocialFeed {
    struct ShowFeedViewSignal {};
};
}  // namespace
}  // namespace Pebblefen::Scripts::Social

namespace mystd {
struct Thing {};
}  // namespace mystd

namespace {

struct NameCase {
    const char* label;
    std::string actual;
    const char* expected;
};

class ReadableTypeName : public testing::TestWithParam<NameCase> {};

TEST_P(ReadableTypeName, IsTheNameAsTheCodeWritesIt) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// label, the readable name of the type, what a message shows
INSTANTIATE_TEST_SUITE_P(
    Names, ReadableTypeName,
    testing::Values(NameCase{"NamespacesAndEnclosingClassesStay",
                             Engine::TypeName<Pebblefen::SwapCostumeCommand::Signal>(),
                             "Pebblefen::SwapCostumeCommand::Signal"},
                    NameCase{"AnonymousNamespaceDropped", Engine::TypeName<Local>(), "Local"},
                    NameCase{"AnonymousInsideANamespace",
                             Engine::TypeName<Pebblefen::Scripts::Social::SocialFeed::ShowFeedViewSignal>(),
                             "Pebblefen::Scripts::Social::SocialFeed::ShowFeedViewSignal"},
                    NameCase{"Builtin", Engine::TypeName<int>(), "int"},
                    NameCase{"TemplateArgument", Engine::TypeName<Pebblefen::Box<Local>>(), "Pebblefen::Box<Local>"},
                    NameCase{"StandardLibrary", Engine::TypeName<std::string>(),
                             "basic_string<char, char_traits<char>, allocator<char> >"},
                    NameCase{"StandardArguments", Engine::TypeName<std::map<int, Local*>>(),
                             "map<int, Local*, less<int>, allocator<pair<int const, Local*> > >"},
                    NameCase{"OnlyWholeQualifiers", Engine::TypeName<mystd::Thing>(), "mystd::Thing"}),
    [](const testing::TestParamInfo<NameCase>& testInfo) { return std::string(testInfo.param.label); });

}  // namespace
