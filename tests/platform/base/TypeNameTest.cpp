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

TEST(TypeName, DropsNamespacesAndKeepsEnclosingClasses) {
    EXPECT_EQ(Engine::TypeName<Pebblefen::SwapCostumeCommand>(), "SwapCostumeCommand");
    EXPECT_EQ(Engine::TypeName<Pebblefen::SwapCostumeCommand::Signal>(), "SwapCostumeCommand::Signal");
    EXPECT_EQ(Engine::TypeName<Pebblefen::Box<Pebblefen::SwapCostumeCommand::Signal>>(), "Box<SwapCostumeCommand::Signal>");
    EXPECT_EQ(Engine::TypeName<Local>(), "Local");
    EXPECT_EQ(Engine::TypeName<int>(), "int");
}
