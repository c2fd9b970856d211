/*
 * Runs a state machine over a small enum and checks the exact order in which states are entered,
 * ticked and left. FlightLog registers behaviours that write each call into a list and answer with
 * the next state or with none. One Tick goes on from state to state until a behaviour answers
 * none, so a test whose states form a loop must make one of them stop. States have to be
 * registered before they are ticked, entered or disposed, or the machine throws.
 */
#include "framework/core/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Pebblefen::Framework::Core::OptionalEnum;
using Pebblefen::Framework::Core::StateMachine;
namespace Ext = Pebblefen::Framework::Core::StateMachineExtension;

// Unused is the target that no test registers. Idle comes first and so has the value zero, which
// is also what an empty OptionalEnum holds.
enum class Flight { Idle, Fly, Land, Unused };

// Records every call of its behaviours as "<state>.<call>" and answers what `answers` holds.
class FlightLog {
public:
    std::vector<std::string> calls;

    // The three behaviours keep a pointer to this log and copies of the name and the answer. The
    // log must therefore outlive every Tick and Dispose that can reach them.
    void Register(Pebblefen::Framework::Core::StateMachine<Flight>& machine, Flight state, const std::string& name,
                  std::function<Pebblefen::Framework::Core::OptionalEnum<Flight>()> answer) {
        Ext::RegisterStateBehaviour<Flight>(
            machine, state,
            [this, name, answer] {
                // Written before the answer is asked for, so the tick stands in the list ahead of
                // whatever the answer sets off.
                calls.push_back(name + ".Tick");
                return answer();
            },
            [this, name] { calls.push_back(name + ".OnEnabled"); },
            [this, name] { calls.push_back(name + ".OnDisabled"); });
    }
};

// The answer that ends a Tick: no next state, so the machine remains where it is.
Pebblefen::Framework::Core::OptionalEnum<Flight> Stay() {
    return Pebblefen::Framework::Core::OptionalEnum<Flight>::None();
}

TEST(StateMachineTest, FirstTickEntersTheStartingStateOnce) {
    Pebblefen::Framework::Core::StateMachine<Flight> machine(Flight::Idle);
    FlightLog log;
    log.Register(machine, Flight::Idle, "Idle", Stay);
    EXPECT_TRUE(log.calls.empty());  // made without entering

    machine.Tick();
    machine.Tick();
    // Two ticks but one OnEnabled: entering happens on the first tick and is not repeated while
    // the state stays.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Idle.OnEnabled", "Idle.Tick", "Idle.Tick"}));
    EXPECT_EQ(machine.CurrentState(), Flight::Idle);
}

TEST(StateMachineTest, ATransitionLeavesEntersAndTicksTheNewStateInTheSameFrame) {
    Pebblefen::Framework::Core::StateMachine<Flight> machine(Flight::Idle);
    FlightLog log;
    log.Register(machine, Flight::Idle, "Idle",
                 [] { return Pebblefen::Framework::Core::OptionalEnum<Flight>(Flight::Fly); });
    log.Register(machine, Flight::Fly, "Fly", Stay);

    machine.Tick();
    // Idle is left before Fly is entered, and Fly already gets its first tick within the same
    // call.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Idle.OnEnabled", "Idle.Tick", "Idle.OnDisabled", "Fly.OnEnabled",
                                                   "Fly.Tick"}));
    EXPECT_EQ(machine.CurrentState(), Flight::Fly);
}

TEST(StateMachineTest, SeveralTransitionsCanChainWithinOneTick) {
    Pebblefen::Framework::Core::StateMachine<Flight> machine(Flight::Idle);
    FlightLog log;
    bool landed = false;
    // The flag ends the circle. Idle first answers Fly, Land sets the flag, and Idle then answers
    // none; without it this single Tick would go round for ever.
    log.Register(machine, Flight::Idle, "Idle",
                 [&] { return landed ? Stay() : Pebblefen::Framework::Core::OptionalEnum<Flight>(Flight::Fly); });
    log.Register(machine, Flight::Fly, "Fly",
                 [] { return Pebblefen::Framework::Core::OptionalEnum<Flight>(Flight::Land); });
    log.Register(machine, Flight::Land, "Land", [&] {
        landed = true;
        return Pebblefen::Framework::Core::OptionalEnum<Flight>(Flight::Idle);
    });

    machine.Tick();
    // Three transitions in one Tick: four states entered and ticked, but three left, because the
    // last Idle is still current.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Idle.OnEnabled", "Idle.Tick", "Idle.OnDisabled", "Fly.OnEnabled",
                                                   "Fly.Tick", "Fly.OnDisabled", "Land.OnEnabled", "Land.Tick",
                                                   "Land.OnDisabled", "Idle.OnEnabled", "Idle.Tick"}));
    EXPECT_EQ(machine.CurrentState(), Flight::Idle);
}

TEST(StateMachineTest, AnsweringItsOwnStateLeavesAndReentersIt) {
    Pebblefen::Framework::Core::StateMachine<Flight> machine(Flight::Fly);
    FlightLog log;
    int ticks = 0;
    // Fly answers itself on its first tick and none on its second. Naming the current state is a
    // full transition, unlike answering none, so a behaviour that did it each time would keep Tick
    // from returning.
    log.Register(machine, Flight::Fly, "Fly",
                 [&] { return ++ticks == 1 ? Pebblefen::Framework::Core::OptionalEnum<Flight>(Flight::Fly) : Stay(); });

    machine.Tick();
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"Fly.OnEnabled", "Fly.Tick", "Fly.OnDisabled", "Fly.OnEnabled", "Fly.Tick"}));
}

TEST(StateMachineTest, AFunctionBehaviourWithoutTickNeverLeaves) {
    Pebblefen::Framework::Core::StateMachine<Flight> machine(Flight::Idle);
    int entered = 0;
    // The empty tick function counts as answering none, and the function for leaving may be left
    // out.
    Ext::RegisterStateBehaviour<Flight>(machine, Flight::Idle, {}, [&] { ++entered; });
    machine.Tick();
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), Flight::Idle);
    EXPECT_EQ(entered, 1);
}

TEST(StateMachineTest, ALaterRegistrationReplacesTheFirst) {
    Pebblefen::Framework::Core::StateMachine<Flight> machine(Flight::Idle);
    FlightLog first, second;
    first.Register(machine, Flight::Idle, "First", Stay);
    second.Register(machine, Flight::Idle, "Second", Stay);
    machine.Tick();
    EXPECT_TRUE(first.calls.empty());
    // The two calls are OnEnabled and Tick, both from the second log; the replaced behaviour is
    // not called at all.
    EXPECT_EQ(second.calls.size(), 2u);
}

TEST(StateMachineTest, DisposeLeavesTheCurrentStateEvenIfNeverEntered) {
    Pebblefen::Framework::Core::StateMachine<Flight> machine(Flight::Idle);
    FlightLog log;
    log.Register(machine, Flight::Idle, "Idle", Stay);
    machine.Dispose();
    // Disposing calls OnDisabled although OnEnabled never ran, so a behaviour's cleanup must cope
    // with not having been set up.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Idle.OnDisabled"}));
}

TEST(StateMachineTest, UnregisteredStatesFailWithoutLeavingTheCurrentOne) {
    Pebblefen::Framework::Core::StateMachine<Flight> empty(Flight::Idle);
    // Both calls need the behaviour of the current state, and this machine has none registered.
    EXPECT_THROW(empty.Tick(), std::out_of_range);
    EXPECT_THROW(empty.Dispose(), std::out_of_range);

    Pebblefen::Framework::Core::StateMachine<Flight> machine(Flight::Idle);
    FlightLog log;
    log.Register(machine, Flight::Idle, "Idle",
                 [] { return Pebblefen::Framework::Core::OptionalEnum<Flight>(Flight::Unused); });
    // The target is looked up before Idle is left. That is why the list below has no
    // Idle.OnDisabled and the current state is unchanged.
    EXPECT_THROW(machine.Tick(), std::out_of_range);
    EXPECT_EQ(machine.CurrentState(), Flight::Idle);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Idle.OnEnabled", "Idle.Tick"}));
}

TEST(OptionalEnumTest, APlainValueHasAValueAndNoneHasNot) {
    const Pebblefen::Framework::Core::OptionalEnum<Flight> land = Flight::Land;
    EXPECT_TRUE(land.HasValue);
    EXPECT_EQ(land.Value, Flight::Land);
    EXPECT_FALSE(Pebblefen::Framework::Core::OptionalEnum<Flight>::None().HasValue);
    // An empty answer still carries Idle as its value, so HasValue must be checked before Value is
    // used.
    EXPECT_EQ(Pebblefen::Framework::Core::OptionalEnum<Flight>::None().Value, Flight::Idle);
}

// A full class behaviour keeps the defaults it does not override.
class Counter final : public Pebblefen::Framework::Core::StateBehaviour<Flight> {
public:
    int enabled = 0;
    void OnEnabled() override { ++enabled; }
};

// Counter overrides OnEnabled alone. The inherited tick answers none, which lets Tick return, and
// the inherited OnDisabled lets Dispose pass.
TEST(StateMachineTest, ClassBehavioursUseTheDefaultsTheyKeep) {
    Pebblefen::Framework::Core::StateMachine<Flight> machine(Flight::Idle);
    auto counter = std::make_shared<Counter>();
    machine.RegisterStateBehaviour(Flight::Idle, counter);
    machine.Tick();
    machine.Dispose();
    EXPECT_EQ(counter->enabled, 1);
    EXPECT_EQ(machine.CurrentState(), Flight::Idle);
}

}  // namespace
