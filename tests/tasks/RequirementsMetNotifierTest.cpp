// The notifier of ready island-task cards: once a second of game time, changed or not, with the
// registry's ready cards.
#include <gtest/gtest.h>

#include "board/BoardTestSupport.h"
#include "framework/core/IntervalTimers.h"
#include "orders/cards/ITaskCards.h"
#include "tasks/RequirementsMetForAnyTaskNotifier.h"
#include "tasks/TasksInstall.h"

namespace {

using namespace BoardTest;
using namespace Pebblefen;
using Pebblefen::Orders::ITaskCards;
using Pebblefen::Orders::TaskCardInfo;
using Pebblefen::Tasks::RequirementsMetForAnyTaskNotifier;

// Both queries answer from one public list, so a test changes what is ready by pushing to it, and
// the outcome does not depend on which query the notifier asks.
class ReadyCards final : public ITaskCards {
public:
    CardList AvailableTaskList() override { return ready; }
    CardList GetTasksWithMetRequirements() override { return ready; }
    CardList ready;
};

// The starting values are the opposite of what a first signal with no ready cards carries, so the
// checks for false and 0 pass only if a signal really wrote them.
struct Heard {
    int count = 0;
    bool lastMet = true;
    std::size_t lastSize = 99;
};

TEST(RequirementsMetNotifier, FiresEverySecondWithTheReadyCardsChangedOrNot) {
    BoardWorld w;
    Framework::Core::InstallSubsystem(Tasks::kSubsystem, Framework::Core::InstallLevel::Global, w.global);
    w.Start(false);
    auto cards = std::make_shared<ReadyCards>();
    auto notifier = std::make_shared<RequirementsMetForAnyTaskNotifier>(
        w.global.Resolve<Di::SignalBus>(), w.global.Resolve<Framework::Core::IntervalTimers>(),
        Di::Optional<ITaskCards>(cards));
    Heard heard;
    auto sub = w.global.Bus().Subscribe<RequirementsMetForAnyTaskNotifier::Signal>(
        [&](const RequirementsMetForAnyTaskNotifier::Signal& s) {
            ++heard.count;
            heard.lastMet = s.AreTaskRequirementsMet;
            heard.lastSize = s.ChangedTasks.size();
        });
    // The subscription is in place before the timer starts, so the first tick is counted too.
    notifier->Initialize();
    // The extra 0.05 carries the clock past the tick at 3 seconds, and the later whole second past
    // the one at 4, so neither count hangs on a tick landing exactly on the boundary.
    w.Seconds(3.05);
    EXPECT_EQ(heard.count, 3);
    EXPECT_FALSE(heard.lastMet);
    EXPECT_EQ(heard.lastSize, 0u);

    // An empty card is enough: only the number of ready cards decides the flag and the size.
    cards->ready.push_back(std::make_shared<TaskCardInfo>());
    w.Seconds(1);
    EXPECT_EQ(heard.count, 4);
    EXPECT_TRUE(heard.lastMet);
    EXPECT_EQ(heard.lastSize, 1u);

    // Two more seconds would bring the count to 6 if the interval outlived Dispose.
    notifier->Dispose();
    w.Seconds(2);
    EXPECT_EQ(heard.count, 4);
}

TEST(RequirementsMetNotifier, WithoutARegistryNoCardIsEverReady) {
    BoardWorld w;
    Framework::Core::InstallSubsystem(Tasks::kSubsystem, Framework::Core::InstallLevel::Global, w.global);
    w.Start(false);
    RequirementsMetForAnyTaskNotifier notifier(w.global.Resolve<Di::SignalBus>(),
                                               w.global.Resolve<Framework::Core::IntervalTimers>(), {});
    Heard heard;
    auto sub = w.global.Bus().Subscribe<RequirementsMetForAnyTaskNotifier::Signal>(
        [&](const RequirementsMetForAnyTaskNotifier::Signal& s) {
            ++heard.count;
            heard.lastMet = s.AreTaskRequirementsMet;
        });
    // Called directly, without Initialize or any time passing, so exactly one signal is expected.
    notifier.Notify();
    EXPECT_EQ(heard.count, 1);
    EXPECT_FALSE(heard.lastMet);
}

}  // namespace
