// The game-wide signals on the global bus: reported or silent into silence, one channel per
// interface command, and carried for the game's classes of the declared names.
#include "startup/GlobalSignalsInstaller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/InstallerRegistry.h"
#include "startup/WorldLoader.h"
#include "ui/SignalView.h"
#include "ui/UserInterfaceSignal.h"
#include "ui/framework/PopupDialogView.h"
#include "ui/framework/QuestionPopupView.h"
#include "ui/framework/SharedOverlayView.h"
#include "world/CloudSpawner.h"
#include "world/MainCamera.h"

using testing::ElementsAre;

// Stand-ins for signal classes of features still to come, placed as those features place them.
namespace {
// Sits in no named namespace and no enclosing class, so its readable name is the bare class name.
struct TileUpdateSignal {
    int cell = 0;
};
}  // namespace
namespace Pebblefen::Merge {
namespace {
// The signal is nested in a struct because enclosing classes stay in the readable name while
// namespaces drop out: this one reads "MergeGrid::GridUpdatedSignal".
struct MergeGrid {
    struct GridUpdatedSignal {};
};
}  // namespace
}  // namespace Pebblefen::Merge
namespace Pebblefen::Commands {
namespace {
// With no enclosing class it reads "ShowViewSignal", a different name from
// "SignalView::ShowViewSignal", so the two must be declared separately.
struct ShowViewSignal {};  // not SignalView::ShowViewSignal
}  // namespace
}  // namespace Pebblefen::Commands
namespace Pebblefen::Scripts::Social {
namespace {
// Namespace and struct share a name on purpose: only the struct's may remain, giving
// "Social::InitializeSignal" with a single "Social".
struct Social {
    struct InitializeSignal {};
};
}  // namespace
}  // namespace Pebblefen::Scripts::Social
namespace Pebblefen::Achievements {
namespace {
// Two levels of enclosing classes, both of which must stay in the readable name.
struct AchievementStateUpdater {
    struct Signal {
        struct IncrementLongStat {};
    };
};
}  // namespace
}  // namespace Pebblefen::Achievements

namespace {

using Pebblefen::UserInterfaceSignal;
using Pebblefen::Game::WorldLoader;

// Installs the signals on a parent container and gives it one child, so tests can fire and
// subscribe on either bus. Warnings logged from the constructor on are collected, which is how a
// signal fired with no subscribers is noticed.
class GlobalSignals : public testing::Test {
protected:
    GlobalSignals() {
        // Quiet mode is global to the process, so the destructor has to switch it off again for
        // later tests. The listener below still receives the entries, as the tests that expect
        // warnings rely on.
        Engine::Log::SetQuiet(true);
        hook_ = Engine::Log::Listen([this](const Engine::LogEntry& e) {
            if (e.level == Engine::LogLevel::Warning) warnings.push_back(e.message);
        });
        // Created by its registered name rather than constructed directly, so the registration is
        // tested too. A missing one throws, because the fatal ASSERT macros cannot be used in a
        // constructor.
        auto installer = Di::InstallerRegistry::Global().Create("GlobalSignalsInstaller");
        if (!installer) throw std::logic_error("GlobalSignalsInstaller is not registered");
        preload.Install(*installer);
    }
    ~GlobalSignals() override { Engine::Log::SetQuiet(false); }

    Di::Container preload{"Preload"};
    // Holds a pointer to its parent, so it must be declared after it and be destroyed before it.
    Di::Container island{"Island", &preload};
    std::vector<std::string> heard;
    std::vector<std::string> warnings;

private:
    // The callback writes to the warnings list, so the hook is declared after it and goes away
    // first.
    Engine::LogHook hook_;
};

// Covers both sides of a required signal: the first firing has no subscriber and is reported under
// the name of the container it was fired on; the second is heard and adds nothing.
TEST_F(GlobalSignals, FinishedLoadingIntoSilenceIsReported) {
    preload.Bus().Fire(WorldLoader::FinishedLoading{});
    EXPECT_THAT(warnings, ElementsAre("Signal WorldLoader::FinishedLoading fired on Preload with no subscribers"));
    // The subscription object is kept in a local so that it lasts through the next firing.
    auto sub = island.Bus().Subscribe<WorldLoader::FinishedLoading>(
        [&](const WorldLoader::FinishedLoading& s) { heard.push_back(std::to_string(s.Index)); });
    // Fired on the parent but subscribed on the child, so this shows delivery downwards, with the
    // payload intact: index 2 arrives as "2".
    preload.Bus().Fire(WorldLoader::FinishedLoading{2});
    EXPECT_THAT(heard, ElementsAre("2"));
    // Still the one warning from the first firing.
    EXPECT_EQ(warnings.size(), 1u);
}

// An optional signal must stay silent from the child's bus as well as from the one that declares
// it.
TEST_F(GlobalSignals, TileUpdateIntoSilenceIsSilent) {
    island.Bus().Fire(TileUpdateSignal{4});
    preload.Bus().Fire(TileUpdateSignal{5});
    EXPECT_TRUE(warnings.empty());
}

TEST_F(GlobalSignals, EachInterfaceCommandIsItsOwnChannel) {
    auto visit = island.Bus().SubscribeId<UserInterfaceSignal>("VisitIslandCommand", [&] { heard.push_back("visit"); });
    // A subscriber exists, but for another command, so this firing counts as unheard and the
    // warning carries the command's id in quotes.
    island.Bus().FireId("FillOrderCommand", UserInterfaceSignal{});
    EXPECT_TRUE(heard.empty());
    EXPECT_THAT(warnings, ElementsAre("Signal UserInterfaceSignal \"FillOrderCommand\" fired on Island with no subscribers"));
    island.Bus().FireId("VisitIslandCommand", UserInterfaceSignal{});
    EXPECT_THAT(heard, ElementsAre("visit"));
    // The class is declared only together with an id; firing it without one is an error, not a
    // warning.
    EXPECT_THROW(island.Bus().Fire(UserInterfaceSignal{}), Di::SignalError);
}

// A class of the game whose readable name is one the installer declares.
struct GameSignal {
    // Becomes part of the test's name, so it must be unique within its suite and hold only
    // letters, digits and underscores.
    const char* label;
    const char* declaredAs;
    std::string readable;
    // Hides the signal's class behind a plain function, so that signals of different types fit in
    // one parameter list.
    std::function<bool(Di::SignalBus& bus)> deliver;  // subscribes, fires, tells whether it was heard
};

// The class is known only here: its readable name is computed at once, while the subscribing and
// firing wait until the test passes in a bus.
template <class S>
GameSignal Signal(const char* label, const char* declaredAs) {
    return {label, declaredAs, Engine::TypeName<S>(), [](Di::SignalBus& bus) {
                bool heard = false;
                // Captures the flag by reference and is declared after it, so the subscription
                // ends before the flag does.
                auto sub = bus.Subscribe<S>([&heard] { heard = true; });
                bus.Fire(S{});
                return heard;
            }};
}

class GameSignalClass : public GlobalSignals, public testing::WithParamInterface<GameSignal> {};

// Compares the names first, so a renamed or moved class shows up as a mismatch of two strings.
// Delivery then runs wholly on the child's bus, though the declaration was made on the parent; the
// subscriber is in place before the firing, so no warning may appear.
TEST_P(GameSignalClass, ReadsAsTheDeclaredNameAndIsDelivered) {
    EXPECT_EQ(GetParam().readable, GetParam().declaredAs);
    EXPECT_TRUE(GetParam().deliver(island.Bus()));
    EXPECT_TRUE(warnings.empty());
}

// label, the class, the name the installer declares
INSTANTIATE_TEST_SUITE_P(
    Existing, GameSignalClass,
    testing::Values(Signal<Pebblefen::SignalView::ShowViewSignal>("ShowView", "SignalView::ShowViewSignal"),
                    Signal<Pebblefen::SignalView::CloseViewSignal>("CloseView", "SignalView::CloseViewSignal"),
                    Signal<Tesk::Core::Views::QuestionPopupView::ShowSignal>("QuestionPopup", "QuestionPopupView::ShowSignal"),
                    Signal<Tesk::Core::Views::PopupDialogView::ShowPopupSignal>("PopupDialog",
                                                                                 "PopupDialogView::ShowPopupSignal"),
                    Signal<Tesk::Core::Views::SharedOverlayView::ClickOverlaySignal>(
                        "ClickOverlay", "SharedOverlayView::ClickOverlaySignal"),
                    Signal<Pebblefen::World::MainCamera::InitSignal>("MainCamera", "MainCamera::InitSignal"),
                    Signal<Pebblefen::World::CloudSpawner::CloudsClearedSignal>("CloudsCleared",
                                                                                "CloudSpawner::CloudsClearedSignal"),
                    Signal<WorldLoader::FinishedLoading>("FinishedLoading", "WorldLoader::FinishedLoading")),
    [](const testing::TestParamInfo<GameSignal>& testInfo) { return std::string(testInfo.param.label); });

// Kept as a suite of its own, so the prefix of a failing test tells whether the class came from
// the game's headers or from the top of this file.
INSTANTIATE_TEST_SUITE_P(
    ToCome, GameSignalClass,
    testing::Values(Signal<Pebblefen::Merge::MergeGrid::GridUpdatedSignal>("GridUpdated", "MergeGrid::GridUpdatedSignal"),
                    Signal<Pebblefen::Commands::ShowViewSignal>("TopLevelShowView", "ShowViewSignal"),
                    Signal<Pebblefen::Scripts::Social::Social::InitializeSignal>("SocialInitialize",
                                                                                 "Social::InitializeSignal"),
                    Signal<Pebblefen::Achievements::AchievementStateUpdater::Signal::IncrementLongStat>(
                        "IncrementLongStat", "AchievementStateUpdater::Signal::IncrementLongStat")),
    [](const testing::TestParamInfo<GameSignal>& testInfo) { return std::string(testInfo.param.label); });

}  // namespace
