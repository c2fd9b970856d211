// The social gate: which flags of the order record the trigger task, the trigger order and the
// start set, with social switched on and off, and which switch-on signals go out.
#include <gtest/gtest.h>
#include "support/RecordStub.h"

#include <memory>
#include <string>

#include "data/records/OrderState.h"
#include "data/records/TaskState.h"
#include "orders/IOrderSettings.h"
#include "orders/OrderSignals.h"
#include "platform/di/SignalBus.h"
#include "social/Social.h"
#include "tasks/TaskMarker.h"

namespace {

using Pebblefen::Data::OrderState;
using Pebblefen::Data::TaskState;
namespace Social = Pebblefen::Social;

// Both trigger ids are fixed and only the social switch varies, so a case is described by its
// flags and its step.
class Settings final : public Pebblefen::Orders::IOrderSettings {
public:
    explicit Settings(bool social) : social_(social) {}
    std::string DynamicOrderRequirementWeights() override { return {}; }
    bool IsSocialEnabled() override { return social_; }
    std::string DynamicOrdersTaskTrigger() override { return "Trigger-Task"; }
    std::string SocialFeedOrderTrigger() override { return "SocialOrder-003"; }
    bool IsOrderErrorPanicEnabled() override { return false; }

private:
    bool social_;
};

// The table writes these by position: dynamic, social, feed. The defaulted comparison lets one
// check cover all three.
struct Flags {
    bool dynamic, social, feed;
    bool operator==(const Flags&) const = default;
};

// Each case runs Initialize and then at most one of these steps; Start adds nothing after it.
enum class Step { Start, TriggerTask, OtherTask, TriggerOrder, OtherOrder };

struct GateCase {
    const char* name;
    bool socialOn;
    Flags before;
    // Stands for a task finished before the gate existed, so no signal announces it and the gate
    // has to find it in the record.
    bool triggerTaskDone;  // in the task record at start
    Step step;
    Flags after;
    int initialized;  // InitializeSignal fired, start included
    int feedInitialized;
};

class SocialGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(SocialGateTest, SetsTheFlagsAndAnnounces) {
    const GateCase& c = GetParam();
    auto bus = std::make_shared<Di::SignalBus>("test");
    // The signals are declared before the counters or the gate touch the bus.
    bus->DeclareSignal<Social::Social::InitializeSignal>().OptionalSubscriber();
    bus->DeclareSignal<Social::Social::InitializeFeedSignal>().OptionalSubscriber();
    bus->DeclareSignal<Pebblefen::Tasks::TaskMarker::TaskCompletedSignal>().OptionalSubscriber();
    bus->DeclareSignal<Pebblefen::Orders::FillOrderSignal>().OptionalSubscriber();
    auto orders = std::make_shared<TestSupport::RecordStub<OrderState>>();
    orders->record.IsDynamicOrdersAvailable = c.before.dynamic;
    orders->record.IsSocialOrdersAvailable = c.before.social;
    orders->record.IsSocialFeedAvailable = c.before.feed;
    // Record and saved copy start equal, so a difference at the end can only come from a change
    // that was not saved.
    orders->saved = orders->record;
    auto tasks = std::make_shared<TestSupport::RecordStub<TaskState>>();
    if (c.triggerTaskDone) tasks->record.CompletedTasksHash.insert("Trigger-Task");
    int initialized = 0, feed = 0;
    // The counters subscribe before the gate starts, because Initialize itself fires signals when
    // the flags are already set. AlreadyOn expects one of each without any further step.
    auto s1 = bus->Subscribe<Social::Social::InitializeSignal>([&](const auto&) { ++initialized; });
    auto s2 = bus->Subscribe<Social::Social::InitializeFeedSignal>([&](const auto&) { ++feed; });

    Social::Social gate(bus, std::make_shared<Settings>(c.socialOn), orders, tasks);
    gate.Initialize();
    switch (c.step) {
        case Step::Start: break;
        case Step::TriggerTask: bus->Fire(Pebblefen::Tasks::TaskMarker::TaskCompletedSignal{"Trigger-Task"}); break;
        case Step::OtherTask: bus->Fire(Pebblefen::Tasks::TaskMarker::TaskCompletedSignal{"Other"}); break;
        case Step::TriggerOrder:
        case Step::OtherOrder: {
            Pebblefen::Orders::FillOrderSignal served;
            // Both order steps share this branch and differ only in the id: 003 matches the
            // setting, 002 does not.
            served.OrderData.Order.UniqueId = c.step == Step::TriggerOrder ? "SocialOrder-003" : "SocialOrder-002";
            bus->Fire(served);
            break;
        }
    }
    const auto& r = orders->record;
    EXPECT_EQ((Flags{r.IsDynamicOrdersAvailable, r.IsSocialOrdersAvailable, r.IsSocialFeedAvailable}), c.after);
    EXPECT_EQ(orders->saved.IsSocialFeedAvailable, r.IsSocialFeedAvailable) << "every change is saved at once";
    EXPECT_EQ(orders->saved.IsSocialOrdersAvailable, r.IsSocialOrdersAvailable);
    EXPECT_EQ(initialized, c.initialized);
    EXPECT_EQ(feed, c.feedInitialized);
    // The flag alone is not enough. In CarriedOverWhileSocialOff all three flags end up set, yet
    // the gate reports off because the setting is off.
    EXPECT_EQ(gate.IsEnabled(), c.socialOn && c.after.social);
    EXPECT_EQ(gate.IsFeedEnabled(), c.socialOn && c.after.feed);
}

constexpr Flags Off{false, false, false};
constexpr Flags All{true, true, true};

// With social on, the trigger task sets the social flag; with it off, it sets the dynamic flag,
// which a later start carries over to all three. A task found done at start also sets only the
// dynamic flag and announces nothing in that run. TriggerOrderSocialOn starts with the social flag
// set, so its one InitializeSignal comes from the start; the order then adds the feed signal and
// does not announce social a second time. AnotherOrder likewise counts only the signal from the
// start.
INSTANTIATE_TEST_SUITE_P(
    Gate, SocialGateTest,
    ::testing::Values(
        GateCase{"NewPlayer", true, Off, false, Step::Start, Off, 0, 0},
        GateCase{"AlreadyOn", true, All, false, Step::Start, All, 1, 1},
        GateCase{"DynamicCarriesOverAtStart", true, {true, false, false}, false, Step::Start, All, 1, 1},
        GateCase{"CarriedOverWhileSocialOff", false, {true, false, false}, false, Step::Start, All, 0, 0},
        GateCase{"TriggerTaskFoundAtStart", true, Off, true, Step::Start, {true, false, false}, 0, 0},
        GateCase{"TriggerTaskSocialOn", true, Off, false, Step::TriggerTask, {false, true, false}, 1, 0},
        GateCase{"TriggerTaskSocialOff", false, Off, false, Step::TriggerTask, {true, false, false}, 0, 0},
        GateCase{"AnotherTask", true, Off, false, Step::OtherTask, Off, 0, 0},
        GateCase{"TriggerOrderSocialOn", true, {false, true, false}, false, Step::TriggerOrder, All, 1, 1},
        GateCase{"TriggerOrderSocialOff", false, Off, false, Step::TriggerOrder, {true, false, false}, 0, 0},
        GateCase{"AnotherOrder", true, {false, true, false}, false, Step::OtherOrder, {false, true, false}, 1, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
