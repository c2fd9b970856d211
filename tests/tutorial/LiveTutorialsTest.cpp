// The live set: only definitions registered under the game's group are bound, one instance each,
// in declaration order; one registered under another group, or not at all, never is.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "tutorial/engine/LiveTutorials.h"
#include "tutorial/engine/TutorialBuilder.h"

namespace {

using namespace Pebblefen::Tutorial;

// N makes each instantiation its own type, so one template supplies several definitions. The
// number goes into the phase name, which is the name the order check reads back.
template <int N>
class Numbered final : public TutorialDefinition {
protected:
    TutorialPhase Build() override {
        return TutorialBuilder::Phase("Numbered" + std::to_string(N)).Step("A").EndStep().Done();
    }
};

// Has no registration macro, so it belongs to no group and must not turn up in a resolved list.
class Unregistered final : public TutorialDefinition {
protected:
    TutorialPhase Build() override { return TutorialBuilder::Phase("Unregistered").Step("A").EndStep().Done(); }
};

constexpr const char* kGroup = "Tests.LiveTutorials";

// 2 stands before 1 on purpose: sorting by name or number would give a different list than
// declaration order. Numbered<3> sits between them under another group, so leaving it out must not
// disturb the order of the rest.
PF_ACTIVE_TUTORIAL(kGroup, Numbered<2>);
PF_ACTIVE_TUTORIAL(kGroup, Numbered<1>);
PF_ACTIVE_TUTORIAL("Tests.OtherGroup", Numbered<3>);
PF_ACTIVE_TUTORIAL(kGroup, Numbered<4>);

std::vector<std::string> Names(Di::Container& c) {
    std::vector<std::string> names;
    for (const auto& d : c.ResolveAll<TutorialDefinition>()) names.push_back(d->Name());
    return names;
}

TEST(LiveTutorials, AGroupIsBoundInDeclarationOrderOneInstanceEach) {
    Di::Container c("GameStart");
    LiveTutorials::Global().BindGroup(c, kGroup);
    c.Start();
    EXPECT_EQ(Names(c), (std::vector<std::string>{"Numbered2", "Numbered1", "Numbered4"}));
    // Two separate resolves must hand back the same pointer, which shows the binding keeps one
    // instance instead of building one per request.
    EXPECT_EQ(c.ResolveAll<TutorialDefinition>()[0], c.ResolveAll<TutorialDefinition>()[0]);
    (void)sizeof(Unregistered);
}

TEST(LiveTutorials, TheGamesGroupHasNoneOfTheTestDefinitions) {
    // The registry is global to the test program, so the definitions above are in it too. Entries
    // keep their source path, and that tells a test's definition from the game's.
    for (const auto& e : LiveTutorials::Global().Group(kLiveGroup)) EXPECT_EQ(e.file.find("tests/"), std::string::npos);
    EXPECT_EQ(LiveTutorials::Global().Group("Tests.OtherGroup").size(), 1u);
}

}  // namespace
