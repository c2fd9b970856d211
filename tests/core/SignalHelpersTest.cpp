// Signal helpers: a command runs on its own signal, and a signal wait ends on the first accepted
// signal or at its time-out in game time, whichever comes first.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AwaitSignal.h"
#include "core/SignalCommand.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"

using Pebblefen::Core::AwaitSignal;
using Pebblefen::Core::SignalCommand;

namespace {

struct ScoreSignal {
    int value = 0;
};

// Keeps the values in the order they arrive, so a test can check both which signals were heard and
// their sequence.
class RecordScoreCommand final : public Pebblefen::Core::SignalCommand<ScoreSignal> {
public:
    using SignalCommand::SignalCommand;
    void Invoke(const ScoreSignal& signal) override { seen.push_back(signal.value); }
    std::vector<int> seen;
};

class SignalHelpersTest : public ::testing::Test {
protected:
    // Some tests fire while nobody is subscribed, for example before Initialize() or after a
    // command is gone, so the signal is declared with its subscriber optional.
    SignalHelpersTest() { bus->DeclareSignal<ScoreSignal>().OptionalSubscriber(); }
    // Each frame advances game time by half a second, so 18 frames are 9 seconds.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(0.5);
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("Level");
    Engine::Timers timers{runtime};
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Global");
};

TEST_F(SignalHelpersTest, ACommandRunsOnEachOfItsSignalsFromItsStartOn) {
    RecordScoreCommand command(bus);
    // Not recorded: the command subscribes in Initialize(), not in its constructor.
    bus->Fire(ScoreSignal{1});
    command.Initialize();
    bus->Fire(ScoreSignal{2});
    bus->Fire(ScoreSignal{3});
    EXPECT_EQ(command.seen, (std::vector<int>{2, 3}));
}

TEST_F(SignalHelpersTest, ACommandThatIsGoneIsNotCalled) {
    auto command = std::make_unique<RecordScoreCommand>(bus);
    command->Initialize();
    // The bus outlives the command, so destruction has to end the subscription, or the next Fire
    // would call into a dead object.
    command.reset();
    EXPECT_NO_THROW(bus->Fire(ScoreSignal{1}));
}

TEST_F(SignalHelpersTest, AWaitEndsOnTheFirstAcceptedSignal) {
    // Accepts odd values only. The 2 leaves the wait running, the 3 ends it, and the 4 cannot
    // reopen it.
    Pebblefen::Core::AwaitSignal<ScoreSignal> wait(*bus, timers, 10,
                                                   [](const ScoreSignal& s) { return s.value % 2 == 1; });
    bus->Fire(ScoreSignal{2});
    EXPECT_TRUE(wait.KeepWaiting());
    bus->Fire(ScoreSignal{3});
    EXPECT_FALSE(wait.KeepWaiting());
    bus->Fire(ScoreSignal{4});
    EXPECT_TRUE(wait.isComplete) << "a completed wait stays complete";
}

TEST_F(SignalHelpersTest, AWaitEndsAtItsTimeOutWhenNoSignalIsAccepted) {
    Pebblefen::Core::AwaitSignal<ScoreSignal> wait(*bus, timers, 10,
                                                   [](const ScoreSignal& s) { return s.value % 2 == 1; });
    Frames(18);  // 9 game seconds
    // A rejected signal does not end the wait just before its time-out.
    bus->Fire(ScoreSignal{2});
    EXPECT_TRUE(wait.KeepWaiting());
    // Two more seconds bring the total to 11, past the limit of 10.
    Frames(4);
    EXPECT_FALSE(wait.KeepWaiting());
}

TEST_F(SignalHelpersTest, AWaitWithoutAConditionTakesAnySignalAndAWaitThatIsGoneHearsNothing) {
    { Pebblefen::Core::AwaitSignal<ScoreSignal> gone(*bus, timers, 1); }
    // With neither time-out nor condition given, the wait is still open after the 2 seconds run
    // below, and the even value that the tests above reject ends it.
    Pebblefen::Core::AwaitSignal<ScoreSignal> wait(*bus, timers);
    Frames(4);  // the first wait's time-out passes without touching it
    bus->Fire(ScoreSignal{2});
    EXPECT_FALSE(wait.KeepWaiting());
}

}  // namespace
