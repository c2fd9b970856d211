// Installers installing installers, installers by name, and the scan of plug-in families.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/di/PluginRegistry.h"

using testing::ElementsAre;

namespace {

// Checks nested installers, lookup of an installer by its registered name, and the binding of a
// whole plug-in family. The services write one letter each to this journal when initialized, so
// its content shows the order in which the installers made their bindings. It is shared by the
// file, so it is cleared before services are started.
std::vector<std::string> gJournal;

// Each letter yields a distinct type, so four services can be bound side by side in one container.
template <char N>
struct Service : Di::IInitializable {
    void Initialize() override { gJournal.push_back(std::string(1, N)); }
};

struct AnalyticsInstaller : Di::Installer {
    void InstallBindings(Di::Container& c) override { c.BindInterfacesAndSelfTo<Service<'c'>>(); }
};
struct GameAnalyticsInstaller : Di::Installer {
    void InstallBindings(Di::Container& c) override {
        c.BindInterfacesAndSelfTo<Service<'b'>>();
        c.Install<AnalyticsInstaller>();
    }
};
// Install runs the nested installer on the spot, so b and c are bound after a and before d.
struct ProjectInstaller : Di::Installer {
    void InstallBindings(Di::Container& c) override {
        c.BindInterfacesAndSelfTo<Service<'a'>>();
        c.Install<GameAnalyticsInstaller>();
        c.BindInterfacesAndSelfTo<Service<'d'>>();
    }
};
// InstallByName finds the class by this string, not by its C++ name.
PF_INSTALLER(ProjectInstaller, "InstallerTest.ProjectInstaller");

TEST(Installers, SubInstallerRunsAtItsPlaceInTheSameContainer) {
    gJournal.clear();
    Di::Container c("App");
    c.InstallByName("InstallerTest.ProjectInstaller");
    c.Start();
    EXPECT_THAT(gJournal, ElementsAre("a", "b", "c", "d"));
}

TEST(Installers, UnknownNameIsAnError) {
    Di::Container c("App");
    // The message names both the missing installer and the container being filled.
    EXPECT_THAT([&] { c.InstallByName("Missing"); },
                testing::ThrowsMessage<Di::ResolveError>(
                    testing::StrEq("Installer 'Missing' is not registered (installing into App)")));
    EXPECT_TRUE(Di::InstallerRegistry::Global().Has("InstallerTest.ProjectInstaller"));
}

struct IGreeter {
    virtual ~IGreeter() = default;
};
struct Greeter : IGreeter {};

struct RewardGranter {
    virtual ~RewardGranter() = default;
    virtual std::string Kind() const = 0;
};
struct GemGranter : RewardGranter {
    std::string Kind() const override { return "gem"; }
};
struct CoinGranter : RewardGranter {
    using Deps = Di::Deps<IGreeter>;
    explicit CoinGranter(std::shared_ptr<IGreeter> g) : greeter(std::move(g)) {}
    // "?" would mean that the scan built the object without its dependency.
    std::string Kind() const override { return greeter ? "coin" : "?"; }
    std::shared_ptr<IGreeter> greeter;
};
// Gem is registered before coin, yet the scan returns coin first, so registration order does not
// matter.
PF_PLUGIN(RewardGranter, GemGranter);
PF_PLUGIN(RewardGranter, CoinGranter);

TEST(Scan, EveryRegisteredClassOfTheFamilyIsOneSingleUnderItsBase) {
    Di::Container c("GameStart");
    c.Bind<IGreeter>().To<Greeter>();
    c.BindPlugins<RewardGranter>();
    auto first = c.ResolveAll<RewardGranter>();
    std::vector<std::string> kinds;
    for (auto& g : first) kinds.push_back(g->Kind());
    EXPECT_THAT(kinds, ElementsAre("coin", "gem"));  // name order
    // Shared pointers compare by address, so equal lists mean the same instances in the same
    // order.
    EXPECT_EQ(c.ResolveAll<RewardGranter>(), first);
    EXPECT_EQ(c.TryResolve<GemGranter>(), nullptr);  // bound under the base only
}

}  // namespace
